// The settings panel, opened from the gear on the start menu: the sound and music switches (the
// start menu's own, kept in step), the music and effects volumes under them, vibration, language,
// colour vision, reduced motion and larger text. Every press stores its setting at once and the
// panel shows what is stored.
//
// [SECTION] scene references  [SECTION] buttons  [SECTION] lifecycle
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/caption.h"

namespace quintara {

class SettingsPanel final : public engine::ComponentOf<SettingsPanel> {
 public:
  // A switch: its fill and its caption, which reads ON or OFF.
  struct Switch {
    engine::Ref<engine::Image> fill;
    engine::Ref<Caption> value;
  };

  // [SECTION] scene references (set by the scene); the panel is this component's object.
  Switch sound;
  Switch music;
  Switch vibration;
  Switch reducedMotion;
  Switch largerText;
  engine::Ref<Caption> language;          // the language in use
  engine::Ref<Caption> vision;            // the colour vision in use
  engine::Ref<engine::Text> musicVolume;  // "80%"
  engine::Ref<engine::Text> effectsVolume;
  // A switch's look: its fill and the ink of its caption, on and off.
  engine::Color onFill{1.0f};
  engine::Color onInk{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color offFill{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color offInk{1.0f};

  // [SECTION] buttons
  void Open();
  void Close();
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void NextLanguage();
  void NextVision();
  void ToggleReducedMotion();
  void ToggleLargerText();
  void MusicVolumeDown();
  void MusicVolumeUp();
  void EffectsVolumeDown();
  void EffectsVolumeUp();

  // [SECTION] lifecycle: shown, it follows the settings, whoever changes them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  void ShowSwitch(const Switch& shown, bool on) const;

  engine::Connection settingsChanged_;
};

}  // namespace quintara
