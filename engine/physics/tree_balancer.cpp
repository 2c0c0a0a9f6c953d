// Leaves placed in a Bullet tree by the growth of the boxes above them, and scapegoat rebuilds of it, in place.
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

// How big a box is, for choosing where to hang a new one: the sum of its sides.
btScalar SizeOf(const btDbvtVolume& volume) {
  const btVector3 lengths = volume.Lengths();
  return lengths.x() + lengths.y() + lengths.z();
}

// Grows the nodes above `node` to hold it, up to the first that already does.
void GrowAbove(btDbvtNode* node) {
  for (btDbvtNode* up = node->parent; up != nullptr && !up->volume.Contain(node->volume); up = up->parent) {
    Merge(up->childs[0]->volume, up->childs[1]->volume, up->volume);
    node = up;
  }
}

// Fits a node and the nodes above it to their children again, up to the first that stays as it was.
void Refit(btDbvtNode* node) {
  for (; node != nullptr; node = node->parent) {
    const btDbvtVolume was = node->volume;
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    if (!NotEqual(was, node->volume)) return;
  }
}

}  // namespace

btDbvtNode* TreeBalancer::NewLeaf(btDbvt& tree, const btDbvtAabbMm& volume, void* data) {
  btDbvtNode* leaf = NewNode(tree);
  leaf->volume = volume;
  leaf->data = data;
  leaf->childs[1] = nullptr;  // shares its place with `data`: a leaf is a node without a second child
  return leaf;
}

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
  } else {
    Hang(tree, subtree, NewNode(tree));
  }
  Inserted(tree, deepest_);
}

// A leaf whose new box meets its old one (a volume turning, or sliding a little) keeps its place
// and its neighbours: it is grown there, and so are the nodes above until one holds it. Another is
// taken out as Bullet's removal takes it, the nodes above shrunk while they change, and its old
// parent node carries it to its new place.
void TreeBalancer::Move(btDbvt& tree, btDbvtNode* leaf, const btDbvtAabbMm& volume) {
  const bool near = Intersect(leaf->volume, volume);
  leaf->volume = volume;
  btDbvtNode* parent = leaf->parent;
  if (near) {
    GrowAbove(leaf);
    return;
  }
  if (parent == nullptr) return;  // alone in the tree
  btDbvtNode* sibling = parent->childs[IsLeftOf(leaf) ? 1 : 0];
  btDbvtNode* above = parent->parent;
  sibling->parent = above;
  if (above == nullptr) {
    tree.m_root = sibling;
  } else {
    above->childs[IsLeftOf(parent) ? 0 : 1] = sibling;
    Refit(above);
  }
  Hang(tree, leaf, parent);
  Inserted(tree, leaf);
}

void TreeBalancer::Shrink(btDbvtNode* leaf, const btDbvtAabbMm& volume) {
  leaf->volume = volume;
  if (leaf->parent != nullptr) Refit(leaf->parent);
}

// Goes down from the root while hanging `subtree` lower looks cheaper than hanging it here, the
// costs weighed as a dynamic tree weighs them (a new node over both costs twice its size; going
// lower costs what the child's box grows by, plus twice what this node's grows by). Bullet's own
// descent follows the nearer centre instead, and sends a leaf at the corner of a long box to a far
// neighbour. Then the nodes above are grown until one already holds it.
void TreeBalancer::Hang(btDbvt& tree, btDbvtNode* subtree, btDbvtNode* node) {
  const btDbvtVolume& volume = subtree->volume;
  btDbvtNode* sibling = tree.m_root;
  while (sibling->isinternal()) {
    btDbvtVolume merged;
    Merge(sibling->volume, volume, merged);
    const btScalar here = 2.0f * SizeOf(merged);
    const btScalar inherited = here - 2.0f * SizeOf(sibling->volume);
    btScalar lower[2];
    for (int i = 0; i < 2; ++i) {
      const btDbvtNode* child = sibling->childs[i];
      Merge(child->volume, volume, merged);
      lower[i] = inherited + SizeOf(merged) - (child->isinternal() ? SizeOf(child->volume) : 0.0f);
    }
    const int cheaper = lower[1] < lower[0] ? 1 : 0;
    if (here < lower[cheaper]) break;
    sibling = sibling->childs[cheaper];
  }
  btDbvtNode* parent = sibling->parent;
  node->parent = parent;
  Merge(sibling->volume, volume, node->volume);
  if (parent == nullptr) {
    tree.m_root = node;
  } else {
    parent->childs[IsLeftOf(sibling) ? 0 : 1] = node;
  }
  node->childs[0] = sibling;
  node->childs[1] = subtree;
  sibling->parent = node;
  subtree->parent = node;
  GrowAbove(node);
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
