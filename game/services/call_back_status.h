// The outcome of a request to the publisher's SDK, as its answers report it.
#pragma once

#include <cstdint>

namespace quintara {

enum class CallBackStatus : int32_t { FAILURE = 0, SUCCEED = 1 };

}  // namespace quintara
