// The settings as a world extension.
#include "game/services/cross_promotion_settings.h"

#include <utility>

namespace quintara {
namespace {

// Keeps one CrossPromotionSettings per world in a world extension: Set replaces it whole, Of gives
// read access to it, and Download combines its time and speed limits with the caller's size limit.
class SettingsSlot final : public engine::WorldExtension {
 public:
  explicit SettingsSlot(engine::World& /*world*/) {}
  CrossPromotionSettings settings;
};

}  // namespace

engine::HttpRequestDesc CrossPromotionSettings::Download(size_t maxBytes) const {
  return {.timeoutSeconds = timeoutSeconds,
          .connectTimeoutSeconds = connectTimeoutSeconds,
          .maxBytes = maxBytes,
          .lowSpeedBytesPerSecond = lowSpeedBytesPerSecond,
          .lowSpeedSeconds = lowSpeedSeconds,
          .httpsOnly = true,
          .caFile = caFile};
}

const CrossPromotionSettings& CrossPromotionSettings::Of(engine::World& world) {
  // The reference leads into the world's slot, so a later Set changes what its holder reads.
  return world.Extension<SettingsSlot>().settings;
}

void CrossPromotionSettings::Set(engine::World& world, CrossPromotionSettings settings) {
  world.Extension<SettingsSlot>().settings = std::move(settings);
}

}  // namespace quintara
