// The gift table: each kind's countdown and gems.
#include "game/gifts/gift.h"

#include <array>

#include "engine/core/check.h"
#include "game/foundation/date_time.h"
#include "game/gifts/time_tool.h"

namespace quintara {
namespace {

struct GiftKind {
  double minutes;
  int32_t coin;
};

// By GiftType; the whole series pays 235 gems.
constexpr std::array<GiftKind, 5> KINDS{{{1.0, 5}, {6.0, 30}, {15.0, 50}, {0.0, 50}, {30.0, 100}}};

}  // namespace

bool Gift::IsKnownType(GiftType type) {
  const auto index = static_cast<int32_t>(type);
  return index >= 0 && index < static_cast<int32_t>(KINDS.size());
}

Gift::Gift(GiftType type, engine::World& world) : currType(type) {
  ENGINE_CHECK_OR_RETURN(IsKnownType(type), , "Gift: no gift of type {}", static_cast<int32_t>(type));
  const GiftKind& kind = KINDS[static_cast<size_t>(type)];
  duration = kind.minutes;
  coin = kind.coin;
  const DateTime now = DateTime::UtcNow(world);
  startTimer = TimeTool::ToJavascriptTicks(now, world);
  // The video gift has no countdown of its own: it is ready at the first look once it is in front.
  endTimer = type == GiftType::GiftVideo ? 0 : TimeTool::ToJavascriptTicks(now.AddSeconds(duration * 60.0), world);
}

}  // namespace quintara
