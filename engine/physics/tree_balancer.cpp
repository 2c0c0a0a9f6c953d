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

// A node as the tree makes its own: its one spare node if it has one, else a new one that the
// tree's removal and clearing free as theirs.
btDbvtNode* NewNode(btDbvt& tree) {
  btDbvtNode* node = tree.m_free;
  if (node != nullptr) {
    tree.m_free = nullptr;
  } else {
    node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  }
  node->parent = nullptr;
  node->childs[0] = node->childs[1] = nullptr;
  return node;
}

btVector3 CentreOf(const btDbvtNode* node) { return node->volume.Center(); }

}  // namespace

btDbvtNode* TreeBalancer::NewLeaf(btDbvt& tree, const btDbvtAabbMm& volume, void* data) {
  btDbvtNode* leaf = NewNode(tree);
  leaf->volume = volume;
  leaf->data = data;
  leaf->childs[1] = nullptr;  // shares its place with `data`: a leaf is a node without a second child
  return leaf;
}

// The new leaves' subtree goes down the tree as Bullet's insertion takes a single leaf, to the
// leaf nearest to it, and the nodes above are grown until one already holds it.
void TreeBalancer::InsertTogether(btDbvt& tree, std::span<btDbvtNode* const> leaves) {
  if (leaves.empty()) return;
  leaves_.assign(leaves.begin(), leaves.end());
  branches_.clear();
  for (size_t i = 1; i < leaves_.size(); ++i) branches_.push_back(NewNode(tree));
  deepestDepth_ = -1;
  btDbvtNode* subtree = BuildByPlace(0, leaves_.size(), nullptr, 0);
  tree.m_leaves += static_cast<int>(leaves_.size());
  if (tree.m_root == nullptr) {
    tree.m_root = subtree;
    Inserted(tree, deepest_);
    return;
  }
  btDbvtNode* sibling = tree.m_root;
  while (sibling->isinternal()) {
    sibling = sibling->childs[Select(subtree->volume, sibling->childs[0]->volume, sibling->childs[1]->volume)];
  }
  btDbvtNode* parent = sibling->parent;
  btDbvtNode* node = NewNode(tree);
  node->parent = parent;
  Merge(sibling->volume, subtree->volume, node->volume);
  if (parent == nullptr) {
    tree.m_root = node;
  } else {
    parent->childs[IsLeftOf(sibling) ? 0 : 1] = node;
  }
  node->childs[0] = sibling;
  node->childs[1] = subtree;
  sibling->parent = node;
  subtree->parent = node;
  for (btDbvtNode* above = parent; above != nullptr && !above->volume.Contain(node->volume); above = above->parent) {
    Merge(above->childs[0]->volume, above->childs[1]->volume, above->volume);
    node = above;
  }
  Inserted(tree, deepest_);
}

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

// A subtree over leaves_[begin, end), split where the middle one lies along the longest side of
// their centres; `depth` is its root's, within the subtree, to find its deepest leaf.
btDbvtNode* TreeBalancer::BuildByPlace(size_t begin, size_t end, btDbvtNode* parent, int depth) {
  if (end - begin == 1) {
    btDbvtNode* leaf = leaves_[begin];
    leaf->parent = parent;
    if (depth > deepestDepth_) {
      deepestDepth_ = depth;
      deepest_ = leaf;
    }
    return leaf;
  }
  btVector3 low = CentreOf(leaves_[begin]);
  btVector3 high = low;
  for (size_t i = begin + 1; i < end; ++i) {
    low.setMin(CentreOf(leaves_[i]));
    high.setMax(CentreOf(leaves_[i]));
  }
  const int axis = (high - low).maxAxis();
  const auto first = leaves_.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto middle = first + static_cast<std::ptrdiff_t>((end - begin) / 2);
  std::nth_element(first, middle, leaves_.begin() + static_cast<std::ptrdiff_t>(end),
                   [axis](const btDbvtNode* a, const btDbvtNode* b) { return CentreOf(a)[axis] < CentreOf(b)[axis]; });
  btDbvtNode* node = branches_.back();
  branches_.pop_back();
  node->parent = parent;
  const size_t half = begin + (end - begin) / 2;
  node->childs[0] = BuildByPlace(begin, half, node, depth + 1);
  node->childs[1] = BuildByPlace(half, end, node, depth + 1);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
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
