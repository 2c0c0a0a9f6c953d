// The outcome of a rewarded video for the caller that asked for it; Skipped is never produced.
#pragma once

#include <cstdint>

namespace quintara {

enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace quintara
