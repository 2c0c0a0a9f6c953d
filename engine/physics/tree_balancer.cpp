// Scapegoat rebuilds of a Bullet tree, in place.
#include "engine/physics/tree_balancer.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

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
  if (tree.m_leaves != treeLeaves_) {
    treeLeaves_ = tree.m_leaves;
    treeMaxDepth_ = MaxDepth(treeLeaves_);
  }
  if (depth <= treeMaxDepth_) return;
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
    leaves_.push_back(node);
    return;
  }
  branches_.push_back(node);
  Collect(node->childs[0]);
  Collect(node->childs[1]);
}

// A subtree over leaves_[begin, end), split in halves.
btDbvtNode* TreeBalancer::Build(size_t begin, size_t end, btDbvtNode* parent) {
  if (end - begin == 1) {
    leaves_[begin]->parent = parent;
    return leaves_[begin];
  }
  const size_t middle = begin + (end - begin) / 2;
  btDbvtNode* node = branches_.back();
  branches_.pop_back();
  node->parent = parent;
  node->childs[0] = Build(begin, middle, node);
  node->childs[1] = Build(middle, end, node);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

}  // namespace engine
