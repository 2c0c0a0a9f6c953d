// Tests of the tree balancer on a bare Bullet tree: volumes laid in a line, as the path lays them.
#include "engine/physics/tree_balancer.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>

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

TEST(TreeBalancer, VolumesLaidInALineKeepTheTreeShallowAndWhole) {
  btDbvt tree;
  TreeBalancer balancer;
  std::deque<btDbvtNode*> live;  // the oldest go as new ones come, as on the path
  constexpr int LIVE = 600;
  for (int i = 0; i < 3000; ++i) {
    // A staircase seen from above: runs of five along x, then along z.
    const float step = 4.0f * static_cast<float>(i);
    const btVector3 centre((i / 5) % 2 == 0 ? step : step - 2.0f, -0.5f, (i / 5) % 2 == 0 ? step - 2.0f : step);
    live.push_back(tree.insert(btDbvtVolume::FromCE(centre, btVector3(2.0f, 0.5f, 1.0f)), nullptr));
    balancer.Inserted(tree, live.back());
    if (live.size() > LIVE) {
      tree.remove(live.front());
      live.pop_front();
    }
  }
  EXPECT_LE(btDbvt::maxdepth(tree.m_root), 2 * static_cast<int>(std::log2(LIVE)) + 2);
  std::set<const btDbvtNode*> found;
  CheckNode(tree.m_root, found);
  EXPECT_EQ(tree.m_root->parent, nullptr);
  EXPECT_EQ(tree.m_leaves, LIVE);
  EXPECT_EQ(found, std::set<const btDbvtNode*>(live.begin(), live.end()));
}

}  // namespace
}  // namespace engine
