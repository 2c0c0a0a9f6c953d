// Reading the stored settings once, checked, and storing each change at once.
#include "game/settings/player_settings.h"

#include <algorithm>
#include <limits>

#include "engine/store/world_store.h"
#include "game/texts/texts.h"

namespace quintara {
namespace {

// The stored integer when it lies in [min, max]; otherwise, when present, logged and `absent`.
int ReadChecked(engine::KeyValueStore& store, const char* key, int min, int max, int absent) {
  // A missing key is the normal state before a first change, so it yields the default without a
  // log entry.
  if (!store.HasKey(key)) return absent;
  // The fallback lies below every `min` passed here, so a read that ends in it fails the range
  // check and is logged. A stored music volume of 150 also fails 0..100 and gives 100.
  constexpr int NOT_AN_INT = std::numeric_limits<int>::min();
  const int value = store.GetInt(key, NOT_AN_INT);
  if (value >= min && value <= max) return value;
  engine::log::Error("settings: the stored \"{}\" is not a whole number from {} to {}; {} is used", key, min, max,
                     absent);
  return absent;
}

}  // namespace

PlayerSettings::PlayerSettings(engine::World& world) : world_(world) {
  engine::KeyValueStore& store = engine::Store(world);
  vibration_ = ReadChecked(store, VIBRATION, 0, 1, 1) == 1;
  // The cast relies on the 0..3 check before it; a further ColourVision value needs a higher bound
  // here, or its stored number is refused on the next load.
  vision_ = static_cast<ColourVision>(ReadChecked(store, COLOUR_VISION, 0, 3, 0));
  reducedMotion_ = ReadChecked(store, REDUCED_MOTION, 0, 1, 0) == 1;
  largerText_ = ReadChecked(store, LARGER_TEXT, 0, 1, 0) == 1;
  musicVolume_ = ReadChecked(store, MUSIC_VOLUME, 0, 100, 100);
  effectsVolume_ = ReadChecked(store, EFFECTS_VOLUME, 0, 100, 100);
}

PlayerSettings& PlayerSettings::Of(engine::World& world) { return world.Extension<PlayerSettings>(); }

// Setters assign their field before calling this, because Changed handlers read the settings back
// through the getters. The flush precedes the event, so handlers run after the write.
void PlayerSettings::Store(const char* key, int value) {
  engine::KeyValueStore& store = engine::Store(world_);
  store.SetInt(key, value);
  store.Flush();
  Changed.Raise();
}

void PlayerSettings::SetVibration(bool on) {
  if (on == vibration_) return;
  vibration_ = on;
  Store(VIBRATION, on ? 1 : 0);
}

void PlayerSettings::SetVision(ColourVision vision) {
  if (vision == vision_) return;
  vision_ = vision;
  Store(COLOUR_VISION, static_cast<int>(vision));
}

void PlayerSettings::SetReducedMotion(bool on) {
  if (on == reducedMotion_) return;
  reducedMotion_ = on;
  Store(REDUCED_MOTION, on ? 1 : 0);
}

void PlayerSettings::SetLargerText(bool on) {
  if (on == largerText_) return;
  largerText_ = on;
  Store(LARGER_TEXT, on ? 1 : 0);
}

void PlayerSettings::SetMusicVolume(int percent) {
  // Clamping comes before the comparison: at 100, a request for 110 becomes 100 and ends without a
  // disk write or an event.
  percent = std::clamp(percent, 0, 100);
  if (percent == musicVolume_) return;
  musicVolume_ = percent;
  Store(MUSIC_VOLUME, percent);
}

void PlayerSettings::SetEffectsVolume(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == effectsVolume_) return;
  effectsVolume_ = percent;
  Store(EFFECTS_VOLUME, percent);
}

void PlayerSettings::SetLanguage(Language language) {
  // Choosing the language already in use still goes through while no choice is stored under
  // LANGUAGE_KEY.
  if (language == CurrentLanguage(world_) && engine::Store(world_).HasKey(LANGUAGE_KEY)) return;
  ChooseLanguage(world_, language);
  Changed.Raise();
}

}  // namespace quintara
