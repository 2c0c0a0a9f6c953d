// User data folder: XDG data home, the ~/.local/share fallback, and missing names.
#include "engine/store/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "tests/support/scoped_env.h"
#include "tests/support/store_test_folder.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

// An XDG_DATA_HOME that is unset, empty or relative counts as not given and falls back to HOME. An
// empty org only drops its folder level and is no error.
TEST(DataFolderTest, FollowsXdgDataHomeThenHomeAndMakesNothing) {
  store_test::StoreTestFolder folder;
  const std::string xdg = folder.Path("xdg");
  const std::string home = folder.Path("home");
  const struct {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::string org;
    std::string expected;
  } cases[] = {
      {"xdg set", xdg, "Studio", xdg + "/Studio/Quintara/"},
      {"xdg with slash", xdg + "/", "Studio", xdg + "/Studio/Quintara/"},
      {"xdg unset", std::nullopt, "Studio", home + "/.local/share/Studio/Quintara/"},
      {"xdg empty", "", "Studio", home + "/.local/share/Studio/Quintara/"},
      {"xdg relative", "relative/dir", "Studio", home + "/.local/share/Studio/Quintara/"},
      {"no org", xdg, "", xdg + "/Quintara/"},
  };
  // HOME is set in every case, so a result under xdg shows that XDG_DATA_HOME wins and not that
  // HOME was missing.
  ScopedEnv homeEnv("HOME", home);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
    LogCapture capture;
    EXPECT_EQ(UserDataFolder(c.org, "Quintara"), c.expected);
    // Asking for the path must not create it; that is left to whoever stores something there.
    EXPECT_FALSE(std::filesystem::exists(c.expected));
    EXPECT_EQ(capture.ErrorCount(), 0);
  }
}

TEST(DataFolderTest, NoHomeOrNoAppNameIsLoggedAndEmpty) {
  store_test::StoreTestFolder folder;
  {
    // The data home is usable here, so the one error can only come from the empty app name.
    ScopedEnv xdgEnv("XDG_DATA_HOME", folder.Path("xdg"));
    LogCapture capture;
    EXPECT_EQ(UserDataFolder("Studio", ""), "");
    EXPECT_EQ(capture.ErrorCount(), 1);
  }
  // With both variables gone there is no base folder left, and a valid org and app name do not
  // help.
  ScopedEnv xdgEnv("XDG_DATA_HOME", std::nullopt);
  ScopedEnv homeEnv("HOME", std::nullopt);
  LogCapture capture;
  EXPECT_EQ(UserDataFolder("Studio", "Quintara"), "");
  EXPECT_EQ(capture.ErrorCount(), 1);
}

}  // namespace
}  // namespace engine
