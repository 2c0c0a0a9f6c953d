// The facade's own operations: the world's instance, the price lookups and Init.
#include "game/services/zqs_sdk_interface.h"

#include <memory>

#include "game/services/sdk_interface_android.h"
#include "game/services/zqs_sdk_callback.h"

namespace quintara {
namespace {

// The world's facade lives as long as the world: answers that arrive late still find it.
class SdkFacadeSlot final : public engine::WorldExtension {
 public:
  explicit SdkFacadeSlot(engine::World& /*world*/) {}
  std::unique_ptr<ZQSSDKInterface> instance;
};

}  // namespace

ZQSSDKInterface& ZQSSDKInterface::Instance(engine::World& world) {
  SdkFacadeSlot& slot = world.Extension<SdkFacadeSlot>();
  if (!slot.instance) slot.instance = std::make_unique<SDKInterfaceAndroid>(world);
  return *slot.instance;
}

const PointConfiglist* ZQSSDKInterface::FindPoint(int x) const {
  if (!PointConfig) return nullptr;
  for (const PointConfiglist& entry : *PointConfig) {
    if (entry.BillingPoint == x) return &entry;
  }
  return nullptr;
}

int ZQSSDKInterface::GetPriceData(int x, int defaultPrice) const {
  const PointConfiglist* entry = FindPoint(x);
  return entry != nullptr ? entry->Price : defaultPrice;
}

int ZQSSDKInterface::GetQuantityData(int x, int defaultPrice) const {
  const PointConfiglist* entry = FindPoint(x);
  return entry != nullptr ? entry->Quantity : defaultPrice;
}

void ZQSSDKInterface::Init() { ZQSSDKCallback::InitCallback(world_); }

}  // namespace quintara
