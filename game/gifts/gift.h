// One timed gift of the series: its kind, its countdown and its gems, as "gift_data" stores it.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/world.h"
#include "game/foundation/json_record.h"
#include "game/gifts/gift_type.h"

namespace quintara {

struct Gift {
  GiftType currType = GiftType::Gift1Min;
  double duration = 0.0;   // countdown in minutes; 0 for GiftVideo, which has none
  int64_t startTimer = 0;  // creation, milliseconds since 1970-01-01 00:00:00 UTC; stored, never read
  int64_t endTimer = 0;    // end of the countdown, milliseconds since 1970-01-01 00:00:00 UTC
  bool isEnd = false;      // the countdown has run out and the gift can be claimed
  int32_t coin = 0;        // gems paid when claimed

  // What reading stored data starts from.
  Gift() = default;
  // A new gift of `type`, its countdown and gems by the type, counting from the world's clock now.
  Gift(GiftType type, engine::World& world);

  // True for a type of the series.
  static bool IsKnownType(GiftType type);

  static constexpr auto JsonFields() {
    return std::tuple{JsonField{"currType", &Gift::currType},     JsonField{"duration", &Gift::duration},
                      JsonField{"startTimer", &Gift::startTimer}, JsonField{"endTimer", &Gift::endTimer},
                      JsonField{"isEnd", &Gift::isEnd},           JsonField{"coin", &Gift::coin}};
  }
};

}  // namespace quintara
