// Audio sources through the silent backend: loop and single plays, one-shots, mute, pauses.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/world_audio.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

// The samples are value-initialised, so each clip is silence of a known length: 0.1 s at 44100 a
// second makes 4410 samples.
AudioClip MakeClip(std::string name, float seconds) {
  return {std::move(name), 44100, std::vector<int16_t>(static_cast<size_t>(44100 * seconds))};
}

// Member order matters here. The sources are made by MakeSource while the members are initialised,
// so the world and the clips they point to must be declared before them. The references stay valid
// only as long as the world keeps those objects.
struct AudioSourceTest : ::testing::Test {
  World world{testing::TestWorld()};  // 1/60 s frames
  SilentAudioBackend backend;
  AudioClip music = MakeClip("music", 2.0f);
  AudioClip coin = MakeClip("coin", 0.1f);
  AudioSource& musicSource = MakeSource("Music", &music, true);
  AudioSource& effects = MakeSource("Effects", nullptr, false);

  AudioSourceTest() { engine::SetAudioBackend(world, &backend); }
  // Members are destroyed in reverse order, so the backend goes before the world. Detaching it
  // here keeps the world, and the sources that end with it, from reaching a backend that is gone.
  ~AudioSourceTest() override { engine::SetAudioBackend(world, nullptr); }
  AudioSource& MakeSource(std::string name, const AudioClip* clip, bool loop) {
    AudioSource& s = world.CreateObject(std::move(name)).AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  // Each step is 1/60 s, so 300 frames are 5 s against the 2 s music clip, and 7 are about 0.117 s
  // against the 0.1 s coin.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST_F(AudioSourceTest, ALoopPlaysPausesResumesAndStops) {
  musicSource.volume = 0.6f;
  musicSource.Play();
  ASSERT_EQ(backend.Plays().size(), 1u);
  EXPECT_EQ(backend.Plays()[0].clipName, "music");
  EXPECT_EQ(backend.Plays()[0].kind, AudioPlayKind::Loop);
  EXPECT_FLOAT_EQ(backend.Plays()[0].volume, 0.6f);
  EXPECT_EQ(backend.LoopName(), "music");
  Frames(300);  // longer than the clip: a loop goes on
  EXPECT_TRUE(musicSource.IsPlaying());

  musicSource.Pause();
  EXPECT_TRUE(backend.LoopPaused());
  EXPECT_FALSE(musicSource.IsPlaying());
  musicSource.UnPause();
  EXPECT_FALSE(backend.LoopPaused());
  EXPECT_TRUE(musicSource.IsPlaying());

  musicSource.Stop();
  EXPECT_EQ(backend.LoopName(), "");
  EXPECT_FALSE(musicSource.IsPlaying());
  // Pausing and resuming act on the loop already there: a resume that started the clip afresh
  // would add a second record.
  EXPECT_EQ(backend.Plays().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsAndSinglePlaysLayOverTheLoop) {
  musicSource.Play();
  effects.volume = 0.8f;
  effects.PlayOneShot(&coin, 0.5f);
  // PlayOneShot was handed its clip, but Play uses the source's own, which is null until this
  // line.
  effects.clip = &coin;
  effects.Play();
  ASSERT_EQ(backend.Plays().size(), 3u);
  EXPECT_EQ(backend.Plays()[1].kind, AudioPlayKind::OneShot);
  // The source's volume times the scale of the call: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(backend.Plays()[1].volume, 0.4f);
  // A source with loop off reaches the backend as a one-shot even through Play, at the source's
  // volume unscaled.
  EXPECT_EQ(backend.Plays()[2].kind, AudioPlayKind::OneShot);
  EXPECT_FLOAT_EQ(backend.Plays()[2].volume, 0.8f);
  EXPECT_EQ(backend.LoopName(), "music");  // untouched by the effects

  EXPECT_TRUE(effects.IsPlaying());
  Frames(7);  // past the clip's 0.1 s
  EXPECT_FALSE(effects.IsPlaying());
  EXPECT_TRUE(musicSource.IsPlaying());
}

TEST_F(AudioSourceTest, MuteGoesToTheBackendAtTheNextPlayOrFrame) {
  effects.mute = true;
  effects.PlayOneShot(&coin);
  // No frame has run yet, so the play itself must have carried the mute across.
  EXPECT_TRUE(backend.Muted());
  EXPECT_TRUE(backend.Plays().back().muted);

  effects.mute = false;
  Frames(1);
  EXPECT_FALSE(backend.Muted());
  musicSource.Play();
  EXPECT_FALSE(backend.Plays().back().muted);
  musicSource.mute = true;
  Frames(1);
  EXPECT_TRUE(backend.Muted());
  EXPECT_EQ(backend.LoopName(), "music");  // silenced, not stopped
}

// A game with no audio device runs for hours; its record of plays must not grow with it.
TEST_F(AudioSourceTest, TheSilentBackendKeepsOnlyTheLatestPlays) {
  // Three times the limit makes the backend discard old records more than once, not just fill up.
  for (size_t i = 0; i < 3 * SilentAudioBackend::MAX_RECORDS; ++i) effects.PlayOneShot(&coin);
  musicSource.Play();
  const std::vector<AudioPlayRecord>& plays = backend.Plays();
  EXPECT_LE(plays.size(), SilentAudioBackend::MAX_RECORDS);
  // Capacity is checked as well as size, since a vector can hold on to far more memory than its
  // elements need.
  EXPECT_LE(plays.capacity(), SilentAudioBackend::MAX_RECORDS);
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.back().clipName, "music");
}

TEST_F(AudioSourceTest, TheAppGoingAwayPausesTheLoopAndItCarriesOnAfter) {
  musicSource.Play();
  world.SetPaused(true);
  EXPECT_TRUE(backend.LoopPaused());
  world.SetPaused(false);
  EXPECT_FALSE(backend.LoopPaused());
  EXPECT_TRUE(musicSource.IsPlaying());

  musicSource.Pause();  // paused by the game: stays paused when the app comes back
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_TRUE(backend.LoopPaused());
}

TEST_F(AudioSourceTest, ALoopTakenByAnotherSourceOrLeftByItsOwnerStops) {
  // The source below keeps a pointer to this local clip; it is destroyed before the test ends,
  // while the clip still exists.
  AudioClip menu = MakeClip("menu", 1.0f);
  AudioSource& other = MakeSource("Menu music", &menu, true);
  musicSource.Play();
  other.Play();
  EXPECT_EQ(backend.LoopName(), "menu");
  // The backend holds one loop at a time, so starting another takes it from this source, which
  // must then report that it is not playing.
  EXPECT_FALSE(musicSource.IsPlaying());
  musicSource.Stop();  // no longer its loop: the menu music goes on
  EXPECT_EQ(backend.LoopName(), "menu");

  world.Destroy(&other.Object());
  // Destroy only queues the object, so the loop ends once a frame has run; deactivating the owner,
  // below, stops it at once.
  Frames(1);
  EXPECT_EQ(backend.LoopName(), "");

  musicSource.Play();
  musicSource.Object().SetActive(false);
  EXPECT_EQ(backend.LoopName(), "");
}

TEST_F(AudioSourceTest, PlaysWithNoClipOrOnAnInactiveSourceAreLoggedAndIgnored) {
  LogCapture log;
  effects.Play();
  effects.PlayOneShot(nullptr);
  musicSource.Object().SetActive(false);
  musicSource.Play();
  // One error for each refused call: Play with a null clip, PlayOneShot with null, and Play on an
  // inactive object.
  EXPECT_EQ(log.ErrorCount(), 3);
  EXPECT_TRUE(backend.Plays().empty());
  EXPECT_FALSE(effects.IsPlaying());

  // A copy from a template takes the settings, not the playback.
  musicSource.Object().SetActive(true);
  // The original has to be playing when it is copied, or the check that the copy is not would
  // prove nothing.
  musicSource.Play();
  GameObject& copy = world.Instantiate(musicSource.Object());
  const AudioSource* copied = copy.GetComponent<AudioSource>();
  EXPECT_EQ(copied->clip, &music);
  EXPECT_TRUE(copied->loop);
  EXPECT_FALSE(copied->IsPlaying());
}

}  // namespace
}  // namespace engine
