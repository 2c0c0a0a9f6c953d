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

// Why a test that draws many frames offscreen is skipped there.
inline constexpr const char* EMULATED_DRAWING_RATE = "Mesa's softpipe under the emulator draws about 2 frames a second";

}  // namespace testing_support

// Ends the test as skipped, saying why, when it runs under the emulator.
#define QUINTARA_SKIP_UNDER_EMULATION(why) \
  if (testing_support::EMULATOR != nullptr) GTEST_SKIP() << "under " << testing_support::EMULATOR << ": " << why
