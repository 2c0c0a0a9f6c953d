// Short vibrations through the publisher SDK's ShakePhone, for the moments a player should feel:
// a fall and a purchase. None while the player's vibration setting is off.
#pragma once

#include "engine/core/world.h"

namespace quintara {

enum class Haptic { Fall, Purchase };

// Milliseconds of each.
inline constexpr int FALL_VIBRATION_MS = 80;
inline constexpr int PURCHASE_VIBRATION_MS = 40;

void Vibrate(engine::World& world, Haptic haptic);

}  // namespace quintara
