// The settings: each change on disk at once, so a process killed right after it keeps it, and all
// of them in force before the next run's first frame; stored values that make no sense are
// refused; the panel and the start menu show one stored sound switch.
#include "game/settings/player_settings.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "engine/audio/audio_source.h"
#include "engine/store/world_store.h"
#include "game/scenes/main_screens_values.h"
#include "game/scenes/settings_panel_object.h"
#include "game/sound/sound_manager.h"
#include "game/texts/texts.h"
#include "tests/game/ui/main_screens_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {

using testing::MainScreens;
namespace pressed = scene::settings_button;
namespace button = scene::button;

// Adds typed access to the settings panel, found afresh by name at each call. Panel dereferences
// the result unchecked, so the scene must hold a SettingsPanel.
struct OnFile : testing::MainOnFile {
  using MainOnFile::MainOnFile;
  SettingsPanel& Panel() { return *Find("SettingsPanel")->GetComponent<SettingsPanel>(); }
};

TEST(PlayerSettings, EveryChangeOutlivesAKillRightAfterItAndHoldsBeforeTheNextRunsFirstFrame) {
  engine::store_test::StoreTestFolder folder;
  const std::string store = folder.Path("quintara.db");
  {
    // The game runs in a child process because SIGKILL cannot be caught and runs no destructors:
    // only what the presses had already written can reach the run below. The block ends the child
    // before the parent opens the same store.
    engine::store_test::ChildProcess child([&](engine::store_test::ChildProcess&) {
      OnFile game(store);
      SettingsPanel& panel = game.Panel();
      game.Press(scene::button::SETTINGS);
      // Each switch is pressed once and ends away from its default. Music goes down once, from 100
      // to 90, and the effects volume twice, to 80, a step of 10 a press.
      for (const char* button : {pressed::SOUND, pressed::MUSIC, pressed::MUSIC_VOLUME_DOWN,
                                 pressed::EFFECTS_VOLUME_DOWN, pressed::EFFECTS_VOLUME_DOWN, pressed::VIBRATION,
                                 pressed::LANGUAGE, pressed::VISION, pressed::REDUCED_MOTION, pressed::LARGER_TEXT}) {
        game.Press(button, &panel.Object());
      }
      kill(getpid(), SIGKILL);  // before any flush of the store's own
      return 0;
    });
    EXPECT_EQ(child.EndingSignal(), SIGKILL) << "killed, not exited";
  }
  OnFile game(store);  // its first frame has run
  const PlayerSettings& settings = PlayerSettings::Of(game.world);
  EXPECT_FALSE(settings.Vibration());
  EXPECT_EQ(settings.Vision(), ColourVision::Deuteranopia);
  EXPECT_TRUE(settings.ReducedMotion());
  EXPECT_TRUE(settings.LargerText());
  EXPECT_EQ(settings.MusicVolume(), 90);
  EXPECT_EQ(settings.EffectsVolume(), 80);
  EXPECT_EQ(CurrentLanguage(game.world), Language::Chinese);
  const SoundManager& sound = *SoundManager::Instance(game.world);
  EXPECT_TRUE(sound.IsMuted());
  EXPECT_TRUE(sound.IsMusicOff());
  // The stored values must have reached the running parts too: the source is muted and its loop
  // volume is 90 / 100 = 0.9.
  EXPECT_TRUE(sound.audioSource->mute);
  EXPECT_FLOAT_EQ(sound.audioSource->loopVolume, 0.9f);
  const engine::Text& tagline = *game.Find("Tagline")->GetComponent<engine::Text>();
  EXPECT_EQ(tagline.text, "点击旋转桥梁");
  EXPECT_FLOAT_EQ(tagline.fontSize, scene::look::BODY_SIZE * Caption::LARGER_TEXT_SCALE);
  EXPECT_FALSE(engine::Shown(game.UI().soundOnBtn)) << "the start menu shows the stored switch";
}

TEST(PlayerSettings, StoredValuesThatMakeNoSenseAreSaidAndGiveTheDefaults) {
  engine::LogCapture log;
  engine::World world;
  engine::KeyValueStore& store = engine::Store(world);
  // Four values that cannot be used: 7 is above the range 0 to 3, -5 is below the lowest volume,
  // "off" is text that does not read as a switch, and "fr" is refused as a language. Each costs
  // one error line, hence the four errors below.
  store.SetInt(PlayerSettings::COLOUR_VISION, 7);
  store.SetInt(PlayerSettings::MUSIC_VOLUME, -5);
  store.SetString(PlayerSettings::VIBRATION, "off");
  store.SetString(LANGUAGE_KEY, "fr");
  const PlayerSettings& settings = PlayerSettings::Of(world);
  EXPECT_EQ(settings.Vision(), ColourVision::Typical);
  EXPECT_EQ(settings.MusicVolume(), 100);
  EXPECT_TRUE(settings.Vibration());
  EXPECT_EQ(CurrentLanguage(world), Language::English);
  EXPECT_EQ(log.ErrorCount(), 4);
  EXPECT_TRUE(log.Contains("settings: the stored \"COLOUR_VISION\" is not a whole number from 0 to 3; 0 is used"));
}

// Either switch, the start menu's or the panel's, changes the one stored value both show.
TEST_F(MainScreens, TheStartMenusSoundSwitchesAndThePanelsShowTheSameStoredValues) {
  Press(button::SOUND_ON);
  Press(button::SETTINGS);
  engine::GameObject& panel = *Find("SettingsPanel");
  // The name Value is looked up under the given button, since more than one button has such a
  // text.
  const auto value = [&](const char* name) {
    return Find("Value", Find(name, &panel))->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(value(pressed::SOUND), "OFF");
  EXPECT_EQ(value(pressed::MUSIC), "ON");
  Press(pressed::MUSIC, &panel);
  EXPECT_EQ(value(pressed::MUSIC), "OFF");
  EXPECT_TRUE(SoundManager::Instance(world)->IsMusicOff());
  Press(pressed::CLOSE, &panel);
  EXPECT_FALSE(Shown(&panel));
  // The music button was changed from the panel and the sound button from the menu itself, yet
  // both now show the off form.
  EXPECT_TRUE(Shown(UI().musicOffBtn));
  EXPECT_TRUE(Shown(UI().soundOffBtn));
  // Volumes stop at their ends.
  Press(button::SETTINGS);
  // Three presses upwards must not go past 100.
  for (int i = 0; i < 3; ++i) Press(pressed::EFFECTS_VOLUME_UP, &panel);
  EXPECT_EQ(PlayerSettings::Of(world).EffectsVolume(), 100);
  // The percent text sits beside the button, not under it, so the search starts from the button's
  // parent.
  EXPECT_EQ(
      Find("Percent", Find(pressed::EFFECTS_VOLUME_UP, &panel)->transform.Parent())->GetComponent<engine::Text>()->text,
      "100%");
}

}  // namespace
}  // namespace quintara
