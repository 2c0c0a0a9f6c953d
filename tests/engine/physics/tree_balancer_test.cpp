// Tests of the tree balancer on a bare Bullet tree: volumes laid along a staircase, as the path lays
// them, one at a time and a segment at a time, while the oldest go and some move.
#include "engine/physics/tree_balancer.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// Every node's parent and box agree with its children; returns the leaves found.
void CheckNode(const btDbvtNode* node, std::set<const btDbvtNode*>& leaves) {
  if (node->isleaf()) {
    leaves.insert(node);
    return;
  }
  for (const btDbvtNode* child : node->childs) {
    ASSERT_EQ(child->parent, node);
    ASSERT_TRUE(node->volume.Contain(child->volume));
    CheckNode(child, leaves);
  }
}

// The widest distance between the two leaves of a node that holds two leaves.
float WidestPair(const btDbvtNode* node) {
  if (node->isleaf()) return 0.0f;
  const btDbvtNode* a = node->childs[0];
  const btDbvtNode* b = node->childs[1];
  const float here = a->isleaf() && b->isleaf() ? (a->volume.Center() - b->volume.Center()).length() : 0.0f;
  return std::max({here, WidestPair(a), WidestPair(b)});
}

// A staircase seen from above: runs of five pieces along x, then along z, each piece 4 long.
btDbvtVolume Piece(int i) {
  const float step = 4.0f * static_cast<float>(i);
  const btVector3 centre((i / 5) % 2 == 0 ? step : step - 2.0f, -0.5f, (i / 5) % 2 == 0 ? step - 2.0f : step);
  return btDbvtVolume::FromCE(centre, btVector3(2.0f, 0.5f, 1.0f));
}

struct Laying {
  int batch;   // pieces put in together
  bool swing;  // every tenth piece swings (its box grows where it is) or is carried off and back
};

class TreeBalancerLaying : public ::testing::TestWithParam<Laying> {};

TEST_P(TreeBalancerLaying, KeepsTheTreeShallowWholeAndItsLeavesBesideTheirNeighbours) {
  btDbvt tree;
  TreeBalancer balancer;
  std::deque<btDbvtNode*> live;  // the oldest go as new ones come, as on the path
  constexpr int LIVE = 600;
  std::vector<btDbvtNode*> batch;
  for (int i = 0; i < 3000; ++i) {
    batch.push_back(TreeBalancer::NewLeaf(tree, Piece(i), nullptr));
    if (static_cast<int>(batch.size()) < GetParam().batch) continue;
    balancer.InsertTogether(tree, batch);
    live.insert(live.end(), batch.begin(), batch.end());
    batch.clear();
    if (GetParam().swing && i % 10 == 0) {
      btDbvtNode* swung = live[live.size() / 2];
      const btDbvtVolume at = swung->volume;
      balancer.Move(tree, swung, btDbvtVolume::FromCR(at.Center(), 3.0f));          // turning: grows where it is
      TreeBalancer::Shrink(swung, at);                                              // and rests again
      balancer.Move(tree, swung, btDbvtVolume::FromCR(btVector3(0, 50, 0), 1.0f));  // carried off
      balancer.Move(tree, swung, at);                                               // and back
    }
    while (live.size() > LIVE) {
      tree.remove(live.front());
      live.pop_front();
    }
  }
  EXPECT_LE(btDbvt::maxdepth(tree.m_root), 2 * static_cast<int>(std::log2(LIVE)) + 2);
  std::set<const btDbvtNode*> found;
  CheckNode(tree.m_root, found);
  EXPECT_EQ(tree.m_root->parent, nullptr);
  EXPECT_EQ(tree.m_leaves, static_cast<int>(live.size()));
  EXPECT_EQ(found, std::set<const btDbvtNode*>(live.begin(), live.end()));
  // Two leaves paired in a node are neighbours on the path: never further apart than a batch.
  EXPECT_LE(WidestPair(tree.m_root), 4.0f * static_cast<float>(GetParam().batch + 1));
}

INSTANTIATE_TEST_SUITE_P(OneAtATimeOrBySegment, TreeBalancerLaying,
                         ::testing::Values(Laying{1, false}, Laying{5, false}, Laying{1, true}, Laying{5, true}),
                         [](const ::testing::TestParamInfo<Laying>& laying) {
                           return std::string(laying.param.batch == 1 ? "OneAtATime" : "BySegment") +
                                  (laying.param.swing ? "WithMoves" : "");
                         });

}  // namespace
}  // namespace engine
