// A cross build's tests run on this machine under a user-mode emulator: the programs they start go
// through it too, and a check that only the emulation breaks is skipped there with its reason.
#pragma once

#include <gtest/gtest.h>

namespace testing_support {

#ifdef QUINTARA_EMULATOR
inline constexpr const char* EMULATOR = QUINTARA_EMULATOR;
#else
inline constexpr const char* EMULATOR = nullptr;
#endif

}  // namespace testing_support

// Ends the test as skipped, saying why, when it runs under the emulator.
#define QUINTARA_SKIP_UNDER_EMULATION(why) \
  if (testing_support::EMULATOR != nullptr) GTEST_SKIP() << "under " << testing_support::EMULATOR << ": " << why
