// The settings panel as "Main" lays it out: a card of rows over a dimmed start menu, each row a
// label and its control; hidden until the start menu's gear opens it.
#pragma once

#include "engine/core/world.h"
#include "game/ui/settings_panel.h"

namespace quintara::scene {

// Names of the panel's buttons, for scripted players (the walk, tests).
namespace settings_button {
inline constexpr const char* CLOSE = "SettingsCloseBtn";
inline constexpr const char* SOUND = "SoundSwitch";
inline constexpr const char* MUSIC = "MusicSwitch";
inline constexpr const char* MUSIC_VOLUME_DOWN = "MusicVolumeDown";
inline constexpr const char* MUSIC_VOLUME_UP = "MusicVolumeUp";
inline constexpr const char* EFFECTS_VOLUME_DOWN = "EffectsVolumeDown";
inline constexpr const char* EFFECTS_VOLUME_UP = "EffectsVolumeUp";
inline constexpr const char* VIBRATION = "VibrationSwitch";
inline constexpr const char* LANGUAGE = "LanguageChoice";
inline constexpr const char* VISION = "VisionChoice";
inline constexpr const char* REDUCED_MOTION = "ReducedMotionSwitch";
inline constexpr const char* LARGER_TEXT = "LargerTextSwitch";
}  // namespace settings_button

SettingsPanel& CreateSettingsPanel(engine::World& world, engine::GameObject& parent);

}  // namespace quintara::scene
