// Scapegoat rebuilds of a Bullet tree, in place.
#include "engine/physics/tree_balancer.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A subtree of n leaves may be as deep as log base 1.5 of n (a path then passes through subtrees
// at least a third smaller at every step); deeper, it is rebuilt.
int MaxDepth(int leaves) { return static_cast<int>(std::log2(static_cast<float>(leaves)) * 2.0f) + 1; }

bool IsLeftOf(const btDbvtNode* node) { return node->parent->childs[0] == node; }

}  // namespace

void TreeBalancer::Inserted(btDbvt& tree, btDbvtNode* leaf) {
  int depth = 0;
  for (const btDbvtNode* n = leaf; n->parent != nullptr; n = n->parent) ++depth;
  if (depth <= MaxDepth(tree.m_leaves)) return;
  // The whole tree is too deep along this path, so some subtree on it is too deep for its size.
  int leaves = 1;
  int height = 0;
  for (btDbvtNode* node = leaf; node->parent != nullptr; node = node->parent) {
    btDbvtNode* parent = node->parent;
    leaves += btDbvt::countLeaves(parent->childs[IsLeftOf(node) ? 1 : 0]);
    if (++height > MaxDepth(leaves)) {
      Rebuild(tree, parent);
      return;
    }
  }
}

void TreeBalancer::Rebuild(btDbvt& tree, btDbvtNode* root) {
  leaves_.clear();
  branches_.clear();
  Collect(root);
  btDbvtNode* parent = root->parent;
  const bool left = parent != nullptr && IsLeftOf(root);
  btDbvtNode* rebuilt = Build(0, leaves_.size(), parent);
  if (parent == nullptr) {
    tree.m_root = rebuilt;
  } else {
    parent->childs[left ? 0 : 1] = rebuilt;
  }
}

void TreeBalancer::Collect(btDbvtNode* node) {
  if (node->isleaf()) {
    const btVector3 centre = node->volume.Center();
    leaves_.push_back({{centre.x(), centre.y(), centre.z()}, node});
    return;
  }
  branches_.push_back(node);
  Collect(node->childs[0]);
  Collect(node->childs[1]);
}

// A subtree over leaves_[begin, end), split in halves along the axis where their centres spread most.
btDbvtNode* TreeBalancer::Build(size_t begin, size_t end, btDbvtNode* parent) {
  if (end - begin == 1) {
    leaves_[begin].node->parent = parent;
    return leaves_[begin].node;
  }
  float low[3], high[3];
  for (int a = 0; a < 3; ++a) low[a] = high[a] = leaves_[begin].centre[a];
  for (size_t i = begin + 1; i < end; ++i) {
    for (int a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], leaves_[i].centre[a]);
      high[a] = std::max(high[a], leaves_[i].centre[a]);
    }
  }
  // The first of equal spreads, as btVector3::maxAxis picks it.
  const float spread[3] = {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
  const int axis = spread[0] < spread[1] ? (spread[1] < spread[2] ? 2 : 1) : (spread[0] < spread[2] ? 2 : 0);
  const size_t middle = begin + (end - begin) / 2;
  const auto first = leaves_.begin();
  std::nth_element(first + static_cast<std::ptrdiff_t>(begin), first + static_cast<std::ptrdiff_t>(middle),
                   first + static_cast<std::ptrdiff_t>(end),
                   [axis](const Leaf& a, const Leaf& b) { return a.centre[axis] < b.centre[axis]; });
  btDbvtNode* node = branches_.back();
  branches_.pop_back();
  node->parent = parent;
  node->childs[0] = Build(begin, middle, node);
  node->childs[1] = Build(middle, end, node);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

}  // namespace engine
