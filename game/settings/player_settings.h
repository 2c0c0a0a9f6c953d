// The player's settings beyond the sound switches (which are the sound manager's): vibration,
// colour vision, reduced motion, larger text and the two volumes, plus the choice of language.
// Each is stored under its own key and written to disk the moment it changes, so a change
// survives the app being killed right after it; read once per world, before the first frame.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/core/colour_vision.h"
#include "game/texts/language.h"

namespace quintara {

class PlayerSettings final : public engine::WorldExtension {
 public:
  // Store keys, integers. Absent: the default; a value out of range: logged, the default.
  static constexpr const char* VIBRATION = "VIBRATION";            // 1 on (default), 0 off
  static constexpr const char* COLOUR_VISION = "COLOUR_VISION";    // a ColourVision; Typical by default
  static constexpr const char* REDUCED_MOTION = "REDUCED_MOTION";  // 1 on, 0 off (default)
  static constexpr const char* LARGER_TEXT = "LARGER_TEXT";        // 1 on, 0 off (default)
  static constexpr const char* MUSIC_VOLUME = "MUSIC_VOLUME";      // percent, 100 by default
  static constexpr const char* EFFECTS_VOLUME = "EFFECTS_VOLUME";  // percent, 100 by default
  static constexpr int VOLUME_STEP = 10;                           // percent, a press of the panel

  explicit PlayerSettings(engine::World& world);
  static PlayerSettings& Of(engine::World& world);

  bool Vibration() const { return vibration_; }
  ColourVision Vision() const { return vision_; }
  bool ReducedMotion() const { return reducedMotion_; }
  bool LargerText() const { return largerText_; }
  int MusicVolume() const { return musicVolume_; }  // 0..100
  int EffectsVolume() const { return effectsVolume_; }

  // Each stores the value, writes the store to disk and raises Changed when it is a change.
  void SetVibration(bool on);
  void SetVision(ColourVision vision);
  void SetReducedMotion(bool on);
  void SetLargerText(bool on);
  void SetMusicVolume(int percent);  // clamped to 0..100
  void SetEffectsVolume(int percent);
  // The player's language from now on (see ChooseLanguage), raising Changed.
  void SetLanguage(Language language);

  // Raised after any of the above changed something.
  engine::Event<> Changed{"PlayerSettings.Changed handler"};

 private:
  void Store(const char* key, int value);

  engine::World& world_;
  bool vibration_ = true;
  ColourVision vision_ = ColourVision::Typical;
  bool reducedMotion_ = false;
  bool largerText_ = false;
  int musicVolume_ = 100;
  int effectsVolume_ = 100;
};

}  // namespace quintara
