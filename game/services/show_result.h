// What a rewarded video came to, as its caller is told. Callers grant their reward on Finished only.
#pragma once

#include <cstdint>

namespace quintara {

// Skipped is never produced: the publisher's SDK reports a video as played or not.
enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace quintara
