// The kinds of timed gift, in the order the series hands them out.
#pragma once

#include <cstdint>

namespace quintara {

// Stored by value in "gift_data": the numbers are part of the format.
enum class GiftType : int32_t { Gift1Min = 0, Gift6Min = 1, Gift15Min = 2, GiftVideo = 3, Gift30Min = 4 };

}  // namespace quintara
