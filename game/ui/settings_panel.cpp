// The panel's presses and what it shows.
#include "game/ui/settings_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "game/settings/player_settings.h"
#include "game/sound/sound_manager.h"
#include "game/texts/texts.h"
#include "game/ui/label_text.h"
#include "game/ui/ui_manager.h"

namespace quintara {
namespace {

// Turns presses into changes of the stored settings and redraws the panel from what is stored.
// Most presses read PlayerSettings, write the next value back and leave the redraw to the Changed
// subscription, which lasts from OnEnable to OnDisable. Sound and music go through the UIManager
// instead and call Refresh themselves. Refresh reads every shown value again, not just the one
// that changed, so it needs no word of which setting that was.
constexpr TextId VISION_NAMES[] = {TextId::VISION_TYPICAL, TextId::VISION_DEUTERANOPIA, TextId::VISION_PROTANOPIA,
                                   TextId::VISION_TRITANOPIA};  // by ColourVision

void ShowPercent(engine::Text* label, int percent) {
  // "100%" takes four of the eight characters. format_to_n stops at the end of the buffer but
  // returns the full length, so 12345678 would report 9 with 8 written; the min below keeps the
  // view inside the buffer. No terminating null is written, hence the explicit length.
  char text[8];
  const auto written = fmt::format_to_n(text, sizeof text, "{}%", percent);
  SetLabelText(label, std::string_view(text, std::min(written.size, sizeof text)));
}

}  // namespace

void SettingsPanel::ShowSwitch(const Switch& shown, bool on) const {
  if (engine::Image* fill = shown.fill.Get()) fill->color = on ? onFill : offFill;
  if (Caption* value = shown.value.Get()) {
    value->Show(on ? TextId::ON : TextId::OFF);
    // The ink goes to the Text on the caption's own object; a caption without one still changes
    // its word.
    if (auto* label = value->Object().GetComponent<engine::Text>()) label->color = on ? onInk : offInk;
  }
}

void SettingsPanel::Open() { Object().SetActive(true); }

void SettingsPanel::Close() { Object().SetActive(false); }

// The start menu's switches do the same, so both show the one stored value.
void SettingsPanel::ToggleSound() {
  if (UIManager* ui = UIManager::Instance(GetWorld())) ui->ToggleSound();
  // Redrawn directly, not through Changed. Without a UIManager nothing was toggled and the same
  // state is drawn again.
  Refresh();
}

void SettingsPanel::ToggleMusic() {
  if (UIManager* ui = UIManager::Instance(GetWorld())) ui->ToggleMusic();
  Refresh();
}

void SettingsPanel::ToggleVibration() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  settings.SetVibration(!settings.Vibration());
}

void SettingsPanel::NextLanguage() {
  engine::World& world = GetWorld();
  // Only English leads to Chinese; any other current language leads to English.
  const Language next = CurrentLanguage(world) == Language::English ? Language::Chinese : Language::English;
  PlayerSettings::Of(world).SetLanguage(next);
}

void SettingsPanel::NextVision() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  const auto at = static_cast<size_t>(settings.Vision());
  // The enum's value serves as a position in COLOUR_VISIONS, so that array must keep the enum's
  // order. The modulo wraps the last entry to the first: with four entries, position 3 gives (3 +
  // 1) % 4 = 0.
  settings.SetVision(COLOUR_VISIONS[(at + 1) % std::size(COLOUR_VISIONS)]);
}

void SettingsPanel::ToggleReducedMotion() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  settings.SetReducedMotion(!settings.ReducedMotion());
}

void SettingsPanel::ToggleLargerText() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  settings.SetLargerText(!settings.LargerText());
}

void SettingsPanel::MusicVolumeDown() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  settings.SetMusicVolume(settings.MusicVolume() - PlayerSettings::VOLUME_STEP);
}

void SettingsPanel::MusicVolumeUp() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  settings.SetMusicVolume(settings.MusicVolume() + PlayerSettings::VOLUME_STEP);
}

void SettingsPanel::EffectsVolumeDown() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  settings.SetEffectsVolume(settings.EffectsVolume() - PlayerSettings::VOLUME_STEP);
}

void SettingsPanel::EffectsVolumeUp() {
  PlayerSettings& settings = PlayerSettings::Of(GetWorld());
  settings.SetEffectsVolume(settings.EffectsVolume() + PlayerSettings::VOLUME_STEP);
}

void SettingsPanel::OnEnable() {
  // Drawn before subscribing, because changes made while the panel was hidden reached no handler.
  Refresh();
  settingsChanged_ = PlayerSettings::Of(GetWorld()).Changed.Add([this] { Refresh(); });
}

// The handler captures this, so the connection must not outlast the panel; dropping it here also
// keeps a second OnEnable from leaving two handlers.
void SettingsPanel::OnDisable() { settingsChanged_.Reset(); }

void SettingsPanel::Refresh() {
  engine::World& world = GetWorld();
  const PlayerSettings& settings = PlayerSettings::Of(world);
  const SoundManager* soundManager = SoundManager::Instance(world);
  // The manager reports muted and off, the switch shows on, hence the negation. Without a
  // SoundManager both switches read ON.
  ShowSwitch(sound, soundManager == nullptr || !soundManager->IsMuted());
  ShowSwitch(music, soundManager == nullptr || !soundManager->IsMusicOff());
  ShowSwitch(vibration, settings.Vibration());
  ShowSwitch(reducedMotion, settings.ReducedMotion());
  ShowSwitch(largerText, settings.LargerText());
  if (Caption* shown = language.Get())
    shown->Show(CurrentLanguage(world) == Language::Chinese ? TextId::LANGUAGE_CHINESE : TextId::LANGUAGE_ENGLISH);
  // The index is not checked, so a new ColourVision value needs its name in VISION_NAMES at the
  // same position.
  if (Caption* shown = vision.Get()) shown->Show(VISION_NAMES[static_cast<size_t>(settings.Vision())]);
  ShowPercent(musicVolume.Get(), settings.MusicVolume());
  ShowPercent(effectsVolume.Get(), settings.EffectsVolume());
}

}  // namespace quintara
