// A world event: declared once, a list of handlers in each world.
#include "engine/core/world_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

struct Scores {
  static inline WorldEvent<int> Updated{"Updated handler"};
};

TEST(WorldEvent, ARaiseReachesTheHandlersOfItsOwnWorldOnly) {
  World a;
  World b;
  std::vector<int> inA, inB;
  const Connection hearingA = Scores::Updated(a).Add([&](int v) { inA.push_back(v); });
  const Connection hearingB = Scores::Updated(b).Add([&](int v) { inB.push_back(v); });
  Scores::Updated(a).Raise(1);
  Scores::Updated(b).Raise(2);
  Scores::Updated(a).Raise(3);
  EXPECT_EQ(inA, (std::vector<int>{1, 3}));
  EXPECT_EQ(inB, (std::vector<int>{2}));
  EXPECT_EQ(&Scores::Updated(a), &Scores::Updated(a));  // the same list every time
}

TEST(WorldEvent, AWorldsHandlersGoWithItAndANewWorldStartsWithNone) {
  auto first = std::make_unique<World>();
  int heard = 0;
  const Connection hearing = Scores::Updated(*first).Add([&](int) { ++heard; });
  EXPECT_TRUE(hearing.IsConnected());
  first.reset();
  EXPECT_FALSE(hearing.IsConnected());  // and safe to drop later
  World second;
  EXPECT_EQ(Scores::Updated(second).Count(), 0u);
  Scores::Updated(second).Raise(5);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace engine
