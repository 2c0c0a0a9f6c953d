// Links on desktop reach the opener as one argument, untouched by any shell; refused links and a
// missing opener are logged and answered false.
#include "platform/desktop/desktop_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "tests/support/emulation.h"
#include "tests/support/store_test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Has the desktop device start a small script in a test folder, which appends what it was given to
// a file. The opener is a process of its own, so the tests poll that file through WaitForOutput
// before they compare it. The last test only reads back the device's settings and needs no script.
struct Opener : ::testing::Test {
  engine::store_test::StoreTestFolder folder;
  // Refers into folder, and the two paths below are built from it, so this order of members has to
  // stay.
  const fs::path& dir = folder.Root();
  fs::path script = dir / "opener";
  fs::path out = dir / "out";

  Opener() {
    // Appends its argument count and each argument on a line of its own.
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> '" << out.string()
                          << "'\n";
    // The script can only be started once it is executable. The temporary stream above has closed
    // the file by now; Linux refuses to execute a file still open for writing.
    fs::permissions(script, fs::perms::owner_all);
  }

  std::string WaitForOutput(size_t lines) {
    for (int i = 0; i < 500; ++i) {
      const std::string s = engine::store_test::ReadBytes(out.string());
      // Waits for whole lines, so a half-written link is not taken for the result. After 500 tries
      // of 10 ms, about five seconds, it gives up with a text that no test expects.
      if (static_cast<size_t>(std::count(s.begin(), s.end(), '\n')) >= lines) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(no output)";
  }
};

TEST_F(Opener, TheLinkIsTheOpenersOnlyArgumentWithNothingAShellWouldHaveRead) {
  DesktopDevice device({.opener = script.string()});
  const std::string pwned = (dir / "pwned").string();
  // A shell reading this would run touch and create the file named in pwned; ${IFS} would expand
  // to the blank between command and argument, so the link itself needs no space.
  const std::string url =
      "https://example.com/?a=$(touch${IFS}" + pwned + ");b=`touch${IFS}" + pwned + "`&c='\"|*>" + pwned;
  ASSERT_TRUE(device.OpenLink(url));
  EXPECT_EQ(WaitForOutput(2), "1\n" + url + "\n");
  // Checked after the opener has written its lines, by which time a shell would already have run
  // the commands.
  EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(Opener, ARefusedLinkStartsNothingAndAMissingOpenerIsLogged) {
  engine::LogCapture log;
  DesktopDevice device({.opener = script.string()});
  EXPECT_FALSE(device.OpenLink("file:///etc/passwd"));
  EXPECT_GT(log.CountErrorsStartingWith("device: not opening 'file:///etc/passwd': not a link the game opens"), 0);
  ASSERT_TRUE(device.OpenLink("mailto:help@example.com"));
  // The script appends, so this exact match also shows that the refused link never reached it.
  EXPECT_EQ(WaitForOutput(2), "1\nmailto:help@example.com\n");

  QUINTARA_SKIP_UNDER_EMULATION(
      "posix_spawn cannot see a failed exec: qemu runs its vfork child as a process of its own, so the "
      "error never comes back");
  DesktopDevice missing({.opener = (dir / "no_such_opener").string()});
  // A failed start is known before OpenLink returns, so it can answer false and log the system's
  // reason.
  EXPECT_FALSE(missing.OpenLink("https://example.com/"));
  EXPECT_GT(log.CountErrorsStartingWith("device: could not start '" + (dir / "no_such_opener").string() +
                                        "' to open 'https://example.com/': No such file or directory"),
            0);
}

TEST(DesktopDevice, ThePlatformIsAndroidUnlessSetSoThatEveryPhoneFeatureCanBePlayed) {
  EXPECT_EQ(DesktopDevice().Platform(), engine::RuntimePlatform::Android);
  const DesktopDevice device({.appVersion = "1.2",
                              .platform = engine::RuntimePlatform::WindowsEditor,
                              .reachability = engine::NetworkReachability::NotReachable});
  EXPECT_EQ(device.AppVersion(), "1.2");
  EXPECT_EQ(device.Platform(), engine::RuntimePlatform::WindowsEditor);
  EXPECT_EQ(device.Reachability(), engine::NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace platform
