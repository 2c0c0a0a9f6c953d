// The gem counter pops when the wallet grows, and only for its own world's wallet.
#include "game/ui/gem_counter_pop.h"

#include <gtest/gtest.h>

#include "game/core/gem_manager.h"
#include "game/ui/ui_motion.h"
#include "tests/engine/core/recorder.h"

namespace quintara {
namespace {

struct GemCounterPopTest : ::testing::Test {
  engine::World world{engine::testing::TestWorld()};
  GemManager& wallet = world.CreateObject("GemManager").AddComponent<GemManager>();
  engine::GameObject& counter = world.CreateObject("Gems");
  engine::Animator& animator = counter.AddComponent<engine::Animator>();

  GemCounterPopTest() {
    animator.AddState("Idle", motion::Rest(counter), 0.0f, false);
    animator.AddState(GemCounterPop::POP, motion::Punch(counter, 1.25f), 0.25f, false);
    animator.AddExitTransition(GemCounterPop::POP, "Idle");
    counter.AddComponent<GemCounterPop>();
    world.Step();  // the wallet reads the store before its first frame
  }
};

TEST_F(GemCounterPopTest, AGemPickedUpPopsTheCounterAndSpendingDoesNot) {
  wallet.AddGems(1);
  EXPECT_TRUE(animator.IsInState(GemCounterPop::POP));
  for (int i = 0; i < 30; ++i) world.Step();
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(counter.transform.LocalScale().x, 1.0f);

  wallet.RemoveGems(50);
  EXPECT_TRUE(animator.IsInState("Idle"));
  wallet.AddGems(15);  // a reward credited at once
  EXPECT_TRUE(animator.IsInState(GemCounterPop::POP));
}

TEST_F(GemCounterPopTest, AnotherWorldsWalletOrAHiddenCounterPopsNothing) {
  engine::World other{engine::testing::TestWorld()};
  GemManager& otherWallet = other.CreateObject("GemManager").AddComponent<GemManager>();
  other.Step();
  otherWallet.AddGems(1);
  EXPECT_TRUE(animator.IsInState("Idle"));

  counter.SetActive(false);
  wallet.RemoveGems(50);  // a continue paid while the header was hidden
  counter.SetActive(true);
  EXPECT_TRUE(animator.IsInState("Idle"));
  wallet.AddGems(1);  // grown from what it shows now, not from what it showed before it hid
  EXPECT_TRUE(animator.IsInState(GemCounterPop::POP));
}

}  // namespace
}  // namespace quintara
