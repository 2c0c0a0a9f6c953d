// World::Validate takes in the world's extensions, and the validating build checks it every frame.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// An extension whose own bookkeeping a test can break and mend.
struct Ledger final : WorldExtension {
  explicit Ledger(World& /*world*/) {}
  bool Validate() const override {
    if (!balanced) log::Error("ledger invalid: out of balance");
    return balanced;
  }
  bool balanced = true;
};

TEST(WorldValidate, ABrokenExtensionMakesTheWorldInvalidAndSaysWhy) {
  World world({.fixedStep = 1.0f / 60.0f});
  Ledger& ledger = world.Extension<Ledger>();
  EXPECT_TRUE(world.Validate());
  ledger.balanced = false;
  LogCapture log;
  EXPECT_FALSE(world.Validate());
  EXPECT_TRUE(log.Contains("ledger invalid: out of balance"));
  ledger.balanced = true;  // a world ends valid, or a debug build stops there
  EXPECT_TRUE(world.Validate());
}

#ifdef ENGINE_VALIDATE
TEST(WorldValidateDeathTest, TheValidatingBuildStopsTheFrameThatBrokeAnInvariant) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        World world({.fixedStep = 1.0f / 60.0f});
        world.Step();
        world.Extension<Ledger>().balanced = false;
        world.Step();
      },
      "a frame broke the world's bookkeeping");
}
#endif

}  // namespace
}  // namespace engine
