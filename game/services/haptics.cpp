// The vibration setting, then the SDK.
#include "game/services/haptics.h"

#include "game/services/zqs_sdk_interface.h"
#include "game/settings/player_settings.h"

namespace quintara {

void Vibrate(engine::World& world, Haptic haptic) {
  if (!PlayerSettings::Of(world).Vibration()) return;
  ZQSSDKInterface::Instance(world).ShakePhone(haptic == Haptic::Fall ? FALL_VIBRATION_MS : PURCHASE_VIBRATION_MS);
}

}  // namespace quintara
