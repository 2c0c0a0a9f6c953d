// Times as the gift queue keeps them (milliseconds since 1970-01-01 00:00:00 UTC) and the text of
// a gift's countdown.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "game/foundation/date_time.h"

namespace quintara {

class TimeTool {
 public:
  // 1970-01-01 00:00:00 UTC in 100-nanosecond ticks since 0001-01-01 00:00:00.
  static constexpr int64_t UnixEpochTicks = DateTime::UNIX_EPOCH_TICKS;

  // Milliseconds from 1970-01-01 00:00:00 UTC to `value` (a local one taken as UTC first),
  // truncated toward zero.
  static int64_t ToJavascriptTicks(const DateTime& value, engine::World& world);
  // "mm:ss" of the time left until `endDate` (milliseconds since 1970, UTC): whole minutes modulo
  // 60 and whole seconds modulo 60, so hours never show; "00:00" once it has come or is under a
  // second away.
  static std::string GetRemainTimeString(int64_t endDate, engine::World& world);
};

}  // namespace quintara
