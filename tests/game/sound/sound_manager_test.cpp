// Sound manager: the overlap cap, the music state machine, the stored switches, and "Main"'s
// slots, on the silent backend that records what would have played.
//
// [SECTION] a lone manager  [SECTION] effects  [SECTION] music  [SECTION] switches  [SECTION] "Main"
#include "game/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/audio/world_audio.h"
#include "engine/store/world_store.h"
#include "game/settings/player_settings.h"
#include "tests/game/core/main_scene_fixture.h"
#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {

using engine::AudioPlayKind;
using engine::AudioPlayRecord;

// ---------------------------------------------------------------------------------------------
// [SECTION] a lone manager

engine::AudioClip Silence(std::string name, float seconds) {
  // The vector is filled with zeros, 44100 for each second: 0.6 s gives 26460 samples.
  return {std::move(name), 44100, std::vector<int16_t>(static_cast<size_t>(44100 * seconds))};
}

// What differs between the worlds that tests build; a field left out keeps the usual setting, a
// started manager with its source.
struct LoneDesc {
  std::string storePath;  // empty: in memory
  bool withSource = true;
  bool started = true;  // a first frame has run its Start
};

// A world holding one sound manager on an object with its audio source, as a scene would set it.
struct LoneManager {
  engine::SilentAudioBackend backend;  // outlives the world
  engine::World world;
  SoundManager* sound = nullptr;

  // The backend is set before the components exist and the clips before the first Step, since
  // Start is where the manager gets them ready. Clips are held by pointer, so effect and music
  // must outlive this world. One Step is one sixtieth of a second of game time.
  LoneManager(const LoneDesc& desc, const engine::AudioClip& effect, const engine::AudioClip& music)
      : world(engine::WorldDesc{.seed = 1, .fixedStep = 1.0f / 60.0f, .storePath = desc.storePath}) {
    engine::SetAudioBackend(world, &backend);
    engine::GameObject& o = world.CreateObject("SoundManager");
    if (desc.withSource) o.AddComponent<engine::AudioSource>();
    sound = &o.AddComponent<SoundManager>();
    for (Sound* slot : {&sound->buttonClick, &sound->rotateBridge, &sound->earnCoin, &sound->gameOver, &sound->tick,
                        &sound->giftCollected}) {
      slot->clip = &effect;
    }
    sound->background.clip = &music;
    if (desc.started) world.Step();  // Start: the source is looked up and the stored mute applied
  }
  // Takes the backend out while both are still alive; the members are destroyed after this body,
  // world first and backend last.
  ~LoneManager() { engine::SetAudioBackend(world, nullptr); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // Filters the backend's record, which keeps growing as the world runs, so a test that plays in
  // rounds has to compare from where the last round ended.
  std::vector<AudioPlayRecord> OneShots() const {
    std::vector<AudioPlayRecord> shots;
    for (const AudioPlayRecord& play : backend.Plays()) {
      if (play.kind == AudioPlayKind::OneShot) shots.push_back(play);
    }
    return shots;
  }
};

// A started manager on a store file. Members are built in this order and depend on it, from the
// folder to the path, the clips and the game that points to them. The reference sound is bound to
// the first game's manager, so a test that replaces game must take a new reference from it.
struct SoundManagerTest : ::testing::Test {
  engine::store_test::StoreTestFolder folder;
  std::string storePath = folder.Path("store.db");
  engine::AudioClip effect = Silence("effect", 0.6f);  // counted for 0.42 s
  engine::AudioClip music = Silence("music", 4.0f);
  std::unique_ptr<LoneManager> game = std::make_unique<LoneManager>(LoneDesc{.storePath = storePath}, effect, music);
  SoundManager& sound = *game->sound;

  SoundManagerTest() { engine::log::SetQuiet(true); }
  ~SoundManagerTest() override { engine::log::SetQuiet(false); }
  // Game time passed since `since`.
  double Since(double since) const { return game->world.GetTime().time - since; }
};

// ---------------------------------------------------------------------------------------------
// [SECTION] effects

TEST_F(SoundManagerTest, EightOverlappingPlaysGiveSevenAtFallingVolumesAndDropTheEighth) {
  const double start = game->world.GetTime().time;
  // Play n is given volume 1/n: 1, 0.5, 0.333 and so on to 1/7. The eighth finds seven counted,
  // the cap, and is dropped without being counted.
  for (int i = 0; i < 8; ++i) sound.PlaySound(sound.rotateBridge);
  std::vector<AudioPlayRecord> shots = game->OneShots();
  ASSERT_EQ(shots.size(), 7u);
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_FLOAT_EQ(shots[i].volume, 1.0f / static_cast<float>(i + 1)) << i;
  EXPECT_EQ(sound.rotateBridge.simultaneousPlayCount, 7);

  // Another sound has its own count.
  sound.PlaySound(sound.earnCoin);
  ASSERT_EQ(game->OneShots().size(), 8u);
  EXPECT_FLOAT_EQ(game->OneShots().back().volume, 1.0f);

  // Until 0.7 of the clip's length has passed every play is still counted, so more are dropped.
  const double frame = 1.0 / 60.0;
  // The wait is 0.7 * 0.6 = 0.42 s, or 25.2 frames. The loop stops after 25 frames, the last one
  // before the release, so the plays tried in it and just after it are all dropped and the total
  // stays 8.
  while (Since(start) + frame < 0.7 * effect.Length()) {
    sound.PlaySound(sound.rotateBridge);
    game->world.Step();
  }
  sound.PlaySound(sound.rotateBridge);
  EXPECT_EQ(game->OneShots().size(), 8u);
  EXPECT_EQ(sound.rotateBridge.simultaneousPlayCount, 7);
  game->world.Step();  // 0.7 of the length is reached: all seven are released together
  EXPECT_EQ(sound.rotateBridge.simultaneousPlayCount, 0);
  EXPECT_EQ(sound.earnCoin.simultaneousPlayCount, 0);
  sound.PlaySound(sound.rotateBridge);
  EXPECT_FLOAT_EQ(game->OneShots().back().volume, 1.0f);
}

TEST_F(SoundManagerTest, VolumeFollowsTheScaleAndTheCountOnlyWhenAutoScaling) {
  struct Case {
    bool autoScale;
    float maxScale;
    float volumes[3];
  };
  // Auto scaling divides the scale by the play's place: 0.6 gives 0.6, 0.3 and 0.2. Without it the
  // scale is used as it is, 0.5 each time.
  const Case cases[] = {
      {true, 1.0f, {1.0f, 0.5f, 1.0f / 3.0f}},
      {true, 0.6f, {0.6f, 0.3f, 0.2f}},
      {false, 0.5f, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    game->Frames(60);  // every earlier play released
    // Records of earlier cases stay in the backend, so this case's plays are read from here on.
    const size_t before = game->OneShots().size();
    for (int i = 0; i < 3; ++i) sound.PlaySound(sound.tick, c.autoScale, c.maxScale);
    const std::vector<AudioPlayRecord> shots = game->OneShots();
    ASSERT_EQ(shots.size(), before + 3);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(shots[before + i].volume, c.volumes[i]) << c.maxScale << " " << i;
  }
}

// The player's volumes: effects scale every play (their overlap falls off the same way), the
// music's reaches the loop as it plays.
TEST_F(SoundManagerTest, TheEffectsAndMusicVolumesScaleTheirOwnPlaysAndTheMusicFollowsAChangeAsItPlays) {
  PlayerSettings& settings = PlayerSettings::Of(game->world);
  // 50 of 100 halves each play: the first comes out at 0.5 and the second, overlapping it, at 0.5
  // / 2 = 0.25.
  settings.SetEffectsVolume(50);
  settings.SetMusicVolume(30);
  sound.PlaySound(sound.tick);
  sound.PlaySound(sound.tick);
  const std::vector<AudioPlayRecord> shots = game->OneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(shots[1].volume, 0.25f);
  sound.PlayMusic(sound.background);
  EXPECT_FLOAT_EQ(game->backend.LoopVolume(), 0.3f);
  settings.SetMusicVolume(70);
  game->Frames(1);
  EXPECT_FLOAT_EQ(game->backend.LoopVolume(), 0.7f);
  settings.SetEffectsVolume(0);
  game->Frames(60);
  sound.PlaySound(sound.tick);
  EXPECT_FLOAT_EQ(game->OneShots().back().volume, 0.0f);
}

TEST_F(SoundManagerTest, EffectsAreCountedWhileMuted) {
  sound.ToggleMute();
  game->world.Step();  // the source passes its mute on
  EXPECT_TRUE(game->backend.Muted());
  // Muting does not stop the plays: they are recorded as muted and counted up to the cap of seven,
  // so the eighth is dropped just as with sound on.
  for (int i = 0; i < 8; ++i) sound.PlaySound(sound.earnCoin);
  const std::vector<AudioPlayRecord> shots = game->OneShots();
  ASSERT_EQ(shots.size(), 7u);
  for (const AudioPlayRecord& shot : shots) EXPECT_TRUE(shot.muted);
  EXPECT_EQ(sound.earnCoin.simultaneousPlayCount, 7);
}

TEST_F(SoundManagerTest, TheCountIsHeldForGameTimeAndGivenBackWhenAPlayIsStopped) {
  // At double speed the 0.42 s of game time pass in about 13 frames rather than 26.
  game->world.GetTime().timeScale = 2.0f;
  sound.PlaySound(sound.gameOver);
  // Each frame is now 2/60 s: 12 frames make 0.4 s, short of 0.42, and 14 make 0.467, past it.
  game->Frames(12);
  EXPECT_EQ(sound.gameOver.simultaneousPlayCount, 1);
  game->Frames(2);
  EXPECT_EQ(sound.gameOver.simultaneousPlayCount, 0);

  // A play cut off before its wait ends gives its count back rather than holding it for good.
  sound.PlaySound(sound.gameOver);
  sound.PlaySound(sound.gameOver);
  EXPECT_EQ(sound.gameOver.simultaneousPlayCount, 2);
  // Each play's wait is a routine on the manager. Stopping them all early must still give back
  // both counts, or the slot would stay part full and later plays would be quieter or dropped.
  sound.StopAllRoutines();
  EXPECT_EQ(sound.gameOver.simultaneousPlayCount, 0);

  // A routine handed out but never started counts nothing.
  { engine::Routine unstarted = sound.CRPlaySound(sound.gameOver); }
  EXPECT_EQ(sound.gameOver.simultaneousPlayCount, 0);
  // The same routine counts as soon as it is started, before any frame has passed.
  sound.StartRoutine(sound.CRPlaySound(sound.gameOver));
  EXPECT_EQ(sound.gameOver.simultaneousPlayCount, 1);
}

TEST_F(SoundManagerTest, ASlotWithoutAClipOrAManagerWithoutASourceIsLoggedAndPlaysNothing) {
  engine::LogCapture log;
  // A slot with no clip set; neither call may count, play or change the music state.
  quintara::Sound empty;
  sound.PlaySound(empty);
  EXPECT_EQ(empty.simultaneousPlayCount, 0);
  sound.PlayMusic(empty);
  EXPECT_EQ(sound.musicState, PlayingState::Stopped);
  EXPECT_EQ(log.CountStartingWith("sound: PlaySound of a slot with no clip, ignored"), 1);
  EXPECT_EQ(log.CountStartingWith("sound: PlayMusic of a slot with no clip, ignored"), 1);
  EXPECT_TRUE(game->backend.Plays().empty());

  // From here sound no longer refers to a live manager, so the new one is read through silent.
  game = std::make_unique<LoneManager>(LoneDesc{.withSource = false}, effect, music);
  SoundManager& silent = *game->sound;
  log.Clear();
  silent.PlaySound(silent.tick);
  silent.PlayMusic(silent.background);
  // Without a source the mute has nowhere to act, so it is logged under the name SetMute, but the
  // preference is written all the same.
  silent.ToggleMute();
  EXPECT_EQ(silent.tick.simultaneousPlayCount, 0);
  EXPECT_EQ(silent.musicState, PlayingState::Stopped);
  EXPECT_TRUE(silent.IsMuted());  // the switch is still stored
  EXPECT_TRUE(game->backend.Plays().empty());
  EXPECT_EQ(log.CountStartingWith("sound: PlaySound on \"SoundManager\", which has no audio source, ignored"), 1);
  EXPECT_EQ(log.CountStartingWith("sound: PlayMusic on \"SoundManager\", which has no audio source, ignored"), 1);
  EXPECT_EQ(log.CountStartingWith("sound: SetMute on \"SoundManager\", which has no audio source, ignored"), 1);
}

// A backend that makes sound: it makes a clip when asked to get it ready.
class SoundingBackend final : public engine::AudioBackend {
 public:
  // Reading the samples is what makes a synthesised clip compose itself. The other calls do
  // nothing, so in this backend only Prepare can cause it.
  void Prepare(const engine::AudioClip& clip) override { clip.Samples(); }
  void PlayLoop(const engine::AudioClip* /*clip*/, float /*volume*/) override {}
  void StopLoop() override {}
  void PauseLoop() override {}
  void ResumeLoop() override {}
  void SetLoopVolume(float /*volume*/) override {}
  void PlayOneShot(const engine::AudioClip* /*clip*/, float /*volumeScale*/) override {}
  void SetMuted(bool /*muted*/) override {}
};

TEST(SoundManagerClipsTest, AreMadeAsTheSceneStartsWhereTheyCanBeHeardAndNeverOnTheSilentBackend) {
  int made = 0;
  // Builds a clip whose compose step only adds to made, so made tells how many times a clip was
  // really generated. The counter is captured by reference and must outlive the clips.
  const auto clip = [&made](const char* name, float seconds) {
    return engine::SynthesisedClip(name,
                                   {.sampleRate = 8000, .seconds = seconds, .compose = [&made](auto&) { ++made; }});
  };
  const engine::AudioClip effect = clip("effect", 0.6f);
  const engine::AudioClip music = clip("music", 4.0f);
  {
    // The silent backend takes music and an effect for 30 frames without a single compose: the
    // wait that counts the effect needs only the clip's length.
    LoneManager silent({}, effect, music);
    silent.sound->PlayMusic(silent.sound->background);
    silent.sound->PlaySound(silent.sound->rotateBridge);
    silent.Frames(30);
    EXPECT_EQ(silent.OneShots().size(), 1u);
    EXPECT_EQ(made, 0) << "headless, nothing is heard and nothing is made";
    EXPECT_FALSE(effect.Made());
    EXPECT_FLOAT_EQ(effect.Length(), 0.6f) << "the length is known unmade";
  }
  // Declared before world, so that it is destroyed after it. Two clips are set here and the other
  // slots stay empty, hence two composes at Start although nothing has been played.
  SoundingBackend sounding;
  engine::World world(engine::WorldDesc{.fixedStep = 1.0f / 60.0f});
  engine::SetAudioBackend(world, &sounding);
  engine::GameObject& o = world.CreateObject("SoundManager");
  o.AddComponent<engine::AudioSource>();
  auto& sound = o.AddComponent<SoundManager>();
  sound.rotateBridge.clip = &effect;
  sound.background.clip = &music;
  world.Step();
  EXPECT_EQ(made, 2) << "each clip once, at Start";
  EXPECT_TRUE(effect.Made());
  EXPECT_EQ(effect.Samples().size(), 4800u);
  engine::SetAudioBackend(world, nullptr);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] music

TEST_F(SoundManagerTest, MusicStateMachine) {
  enum Op { Play, Pause, Resume, Stop, Switch };
  // What the backend holds, kept apart from the manager's own state so that the two can be checked
  // against each other.
  enum class Loop { None, Playing, Paused };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    PlayingState state;
    Loop loop;
    size_t loopStarts;  // times the music was started from its beginning
  };
  // Pause acts only on playing music and Resume only on paused music. While switched off, Play is
  // refused and not remembered: switching on later starts nothing until the next Play. Switching
  // off pauses what plays, and switching on resumes what is paused, even if Pause had paused it.
  // An explicit Resume works while switched off. A Play that is accepted starts the music over and
  // adds one to loopStarts; Resume adds none.
  const Case cases[] = {
      {"play", {Play}, PlayingState::Playing, Loop::Playing, 1},
      {"play again starts over", {Play, Play}, PlayingState::Playing, Loop::Playing, 2},
      {"pause", {Play, Pause}, PlayingState::Paused, Loop::Paused, 1},
      {"resume", {Play, Pause, Resume}, PlayingState::Playing, Loop::Playing, 1},
      {"play from paused", {Play, Pause, Play}, PlayingState::Playing, Loop::Playing, 2},
      {"stop", {Play, Stop}, PlayingState::Stopped, Loop::None, 1},
      {"stop a paused one", {Play, Pause, Stop}, PlayingState::Stopped, Loop::None, 1},
      {"pause when stopped", {Pause}, PlayingState::Stopped, Loop::None, 0},
      {"resume when stopped", {Play, Stop, Resume}, PlayingState::Stopped, Loop::None, 1},
      {"resume when playing", {Play, Resume}, PlayingState::Playing, Loop::Playing, 1},
      {"pause twice", {Play, Pause, Pause, Resume}, PlayingState::Playing, Loop::Playing, 1},
      {"stop when stopped", {Stop}, PlayingState::Stopped, Loop::None, 0},
      {"switch off pauses", {Play, Switch}, PlayingState::Paused, Loop::Paused, 1},
      {"switch on resumes", {Play, Switch, Switch}, PlayingState::Playing, Loop::Playing, 1},
      {"switched off, nothing plays", {Switch, Play}, PlayingState::Stopped, Loop::None, 0},
      {"switched on later, still nothing", {Switch, Play, Switch}, PlayingState::Stopped, Loop::None, 0},
      {"the next play does", {Switch, Play, Switch, Play}, PlayingState::Playing, Loop::Playing, 1},
      {"stopped stays stopped", {Play, Stop, Switch, Switch}, PlayingState::Stopped, Loop::None, 1},
      {"switched off while paused, on resumes", {Play, Pause, Switch, Switch}, PlayingState::Playing, Loop::Playing, 1},
      {"resume while switched off", {Play, Switch, Resume}, PlayingState::Playing, Loop::Playing, 1},
  };
  for (const Case& c : cases) {
    // A new world with an in-memory store for each case, so a Switch in one case does not carry
    // over to the next.
    game = std::make_unique<LoneManager>(LoneDesc{}, effect, music);
    SoundManager& s = *game->sound;
    for (Op op : c.ops) {
      switch (op) {
        case Play:
          s.PlayMusic(s.background, true);
          break;
        case Pause:
          s.PauseMusic();
          break;
        case Resume:
          s.ResumeMusic();
          break;
        case Stop:
          s.StopMusic();
          break;
        case Switch:
          s.ToggleMusic();
          break;
      }
    }
    EXPECT_EQ(s.musicState, c.state) << c.name;
    const engine::SilentAudioBackend& backend = game->backend;
    const Loop loop = backend.LoopName().empty() ? Loop::None : backend.LoopPaused() ? Loop::Paused : Loop::Playing;
    EXPECT_EQ(loop, c.loop) << c.name;
    if (loop != Loop::None) {
      EXPECT_EQ(backend.LoopName(), "music") << c.name;
    }
    EXPECT_EQ(backend.Plays().size(), c.loopStarts) << c.name;
  }
}

TEST_F(SoundManagerTest, MuteSilencesMusicAndEffectsAndTheMusicSwitchTouchesOnlyTheMusic) {
  sound.PlayMusic(sound.background);
  sound.ToggleMute();
  game->world.Step();
  EXPECT_TRUE(game->backend.Muted());
  EXPECT_EQ(sound.musicState, PlayingState::Playing);  // silent, not paused
  EXPECT_FALSE(game->backend.LoopPaused());
  sound.ToggleMute();
  game->world.Step();
  EXPECT_FALSE(game->backend.Muted());

  sound.ToggleMusic();
  EXPECT_TRUE(game->backend.LoopPaused());
  // With the music switched off an effect must still play, and unmuted.
  sound.PlaySound(sound.buttonClick);
  ASSERT_EQ(game->OneShots().size(), 1u);
  EXPECT_FALSE(game->OneShots()[0].muted);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] switches

TEST_F(SoundManagerTest, SwitchesAreStoredRaiseTheirEventsAndHoldInANewWorldOnTheSameStore) {
  EXPECT_FALSE(sound.IsMuted());  // an empty store: sound on, music on
  EXPECT_FALSE(sound.IsMusicOff());
  std::vector<bool> mutes, musics;
  // The two events speak in opposite senses: the first passes true for muted, the second true for
  // music on. Toggling both from their defaults thus gives true and false.
  const auto listen = [&](engine::World& world) {
    return std::pair(SoundManager::MuteStatusChanged(world).Add([&](bool muted) { mutes.push_back(muted); }),
                     SoundManager::MusicStatusChanged(world).Add([&](bool on) { musics.push_back(on); }));
  };
  auto listening = listen(game->world);
  sound.ToggleMute();
  sound.ToggleMusic();
  EXPECT_EQ(mutes, std::vector<bool>{true});
  EXPECT_EQ(musics, std::vector<bool>{false});
  engine::KeyValueStore& store = engine::Store(game->world);
  // The fallback of -1 is neither switch value, so a key that was not written would show. Muted is
  // stored as 1 and music off as 0.
  EXPECT_EQ(store.GetInt("MutePreference", -1), 1);
  EXPECT_EQ(store.GetInt("MusicPreference", -1), 0);
  EXPECT_TRUE(sound.IsMuted());
  EXPECT_TRUE(sound.IsMusicOff());

  // The old world has to be gone before the new one is built on the same file. Assigning
  // make_unique directly would build the new one first.
  game.reset();  // the app ends; a new one starts on the same store
  game = std::make_unique<LoneManager>(LoneDesc{.storePath = storePath}, effect, music);
  listening = listen(game->world);  // the events are the new world's
  SoundManager& again = *game->sound;
  EXPECT_TRUE(again.IsMuted());
  EXPECT_TRUE(again.IsMusicOff());
  EXPECT_TRUE(again.audioSource->mute);  // applied before the first frame
  game->world.Step();
  EXPECT_TRUE(game->backend.Muted());
  again.PlayMusic(again.background);
  EXPECT_EQ(again.musicState, PlayingState::Stopped);
  EXPECT_TRUE(game->backend.Plays().empty());

  again.ToggleMute();
  again.ToggleMusic();
  EXPECT_EQ(mutes, (std::vector<bool>{true, false}));
  EXPECT_EQ(musics, (std::vector<bool>{false, true}));
  EXPECT_EQ(engine::Store(game->world).GetInt("MutePreference", -1), 0);
  EXPECT_EQ(engine::Store(game->world).GetInt("MusicPreference", -1), 1);
  EXPECT_FALSE(again.audioSource->mute);
}

TEST_F(SoundManagerTest, PlaysBeforeTheFirstFrameFindTheSourceWithTheStoredMute) {
  sound.ToggleMute();
  game.reset();
  // No Step is taken, so Start has not run. The plays themselves have to find the source and apply
  // the stored mute, or the effect would be recorded as unmuted.
  game = std::make_unique<LoneManager>(LoneDesc{.storePath = storePath, .started = false}, effect, music);
  engine::LogCapture log;
  SoundManager& early = *game->sound;
  early.PlayMusic(early.background);  // a run started in the scene's first frame, ahead of the starts
  early.PlaySound(early.rotateBridge);
  EXPECT_EQ(early.musicState, PlayingState::Playing);
  EXPECT_EQ(game->backend.LoopName(), "music");
  ASSERT_EQ(game->OneShots().size(), 1u);
  EXPECT_TRUE(game->OneShots()[0].muted);
  game->world.Step();
  EXPECT_TRUE(early.audioSource->mute);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SoundManagerTest, StoredValuesOtherThanTheSwitchValuesReadAsSoundAndMusicOn) {
  struct Case {
    int stored;
    bool muted;
    bool musicOff;
  };
  // The same number goes under both keys, whose senses differ: only 1 means muted and only 0 means
  // music off. So 0 turns the music off but leaves sound on, and 2 or -1 turn neither off.
  const Case cases[] = {{0, false, true}, {1, true, false}, {2, false, false}, {-1, false, false}};
  engine::KeyValueStore& store = engine::Store(game->world);
  for (const Case& c : cases) {
    store.SetInt(SoundManager::MUTE_PREF_KEY, c.stored);
    store.SetInt(SoundManager::MUSIC_PREF_KEY, c.stored);
    EXPECT_EQ(sound.IsMuted(), c.muted) << c.stored;
    EXPECT_EQ(sound.IsMusicOff(), c.musicOff) << c.stored;
  }
  // A stray value reads as sound on, so the toggle mutes.
  store.SetInt(SoundManager::MUTE_PREF_KEY, 2);
  sound.ToggleMute();
  EXPECT_EQ(store.GetInt(SoundManager::MUTE_PREF_KEY), SoundManager::MUTED);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] "Main"

struct MainSound : testing::MainScene {
  engine::SilentAudioBackend backend;
  MainSound() { engine::SetAudioBackend(world, &backend); }
  // The backend belongs to this derived fixture and is destroyed before the base's world, so it
  // must be taken out first.
  ~MainSound() override { engine::SetAudioBackend(world, nullptr); }
  SoundManager& Sound() { return *SoundManager::Instance(world); }
  bool Played(std::string_view clip) const {
    for (const AudioPlayRecord& play : backend.Plays()) {
      if (play.clipName == clip) return true;
    }
    return false;
  }
};

TEST_F(MainSound, EverySlotHasItsClipAndARunPlaysMusicAndEffects) {
  SoundManager& sound = Sound();
  // Each slot is paired with the name its clip must bear, so a clip put in the wrong slot is
  // caught.
  const std::pair<const char*, const quintara::Sound*> slots[] = {
      {"background", &sound.background},       {"buttonClick", &sound.buttonClick},
      {"rotateBridge", &sound.rotateBridge},   {"earnCoin", &sound.earnCoin},
      {"gameOver", &sound.gameOver},           {"tick", &sound.tick},
      {"giftCollected", &sound.giftCollected},
  };
  for (const auto& [name, slot] : slots) {
    ASSERT_NE(slot->clip, nullptr) << name;
    EXPECT_EQ(slot->clip->name, name);
    EXPECT_GT(slot->clip->Length(), 0.0f) << name;
  }
  EXPECT_EQ(sound.maxSimultaneousSounds, 7);
  EXPECT_NE(sound.audioSource.Get(), nullptr);

  Game().StartGame(1);
  world.Step();
  EXPECT_EQ(backend.LoopName(), "background");
  EXPECT_EQ(sound.musicState, PlayingState::Playing);
  TapNow();
  EXPECT_TRUE(Played("rotateBridge"));
  // The run is over when the ball stops running. The music has stopped by then, while the effect
  // for the end may come later, within 120 steps.
  ASSERT_TRUE(StepUntil([&] { return !Ball().isRunning; }));
  EXPECT_EQ(sound.musicState, PlayingState::Stopped);
  EXPECT_EQ(backend.LoopName(), "");
  EXPECT_TRUE(StepUntil([&] { return Played("gameOver"); }, 120));
}

TEST_F(MainSound, TheFirstManagerOutlivesReloadsWithItsStateAndItsSource) {
  SoundManager* first = &Sound();
  Game().StartGame(1);
  first->ToggleMute();
  first->PlaySound(first->earnCoin);
  world.LoadScene("Main");
  world.Step();  // the scene is replaced at the end of this frame, its copy removes itself
  world.Step();
  EXPECT_EQ(SoundManager::Instance(world), first);
  std::vector<SoundManager*> managers;
  world.FindComponents(managers);
  // The reloaded scene brings its own manager and source. One of each left, and the same manager
  // as before, show that the copy went and that the first one still points to the source that
  // remains.
  EXPECT_EQ(managers.size(), 1u);
  std::vector<engine::AudioSource*> sources;
  world.FindComponents(sources);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(first->audioSource.Get(), sources[0]);
  EXPECT_EQ(first->musicState, PlayingState::Playing);
  EXPECT_EQ(backend.LoopName(), "background");
  EXPECT_TRUE(first->audioSource->mute);
  EXPECT_EQ(first->earnCoin.simultaneousPlayCount, 1);  // still counted across the load
}

}  // namespace
}  // namespace quintara
