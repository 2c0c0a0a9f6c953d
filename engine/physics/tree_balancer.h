// Keeps a Bullet tree of volumes shallow while volumes come and go.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

class btDbvt;
struct btDbvtNode;
struct btDbvtAabbMm;

namespace engine {

// Bullet puts a new leaf next to the leaf nearest to it, so volumes laid one after another along a
// path make a chain as deep as the path is long, and every insertion and ray walks it. After each
// insertion the balancer looks at the leaf's depth; when it is too deep for the number of leaves,
// the smallest subtree on its path that is too deep for its own size is rebuilt, its leaves kept in
// the order the tree has them and split in halves. That order is already one of place (each leaf
// went in beside its nearest, and earlier rebuilds kept it), so the halves are neighbourhoods and
// a rebuild costs what its leaves number. Each volume is put in at a cost that follows the logarithm
// of the tree's size, the rebuilds included once spread over the insertions that caused them. A rebuild
// reuses the subtree's own nodes, so it allocates nothing once the balancer's lists have grown to
// the largest subtree rebuilt.
//
// Volumes that come together (the pieces of a segment laid at once) go in as one subtree: built
// over them first, split at the middle of the longest side of their centres, it goes down the tree
// once and is hung where it makes the boxes above it grow least, as a single leaf is.
class TreeBalancer {
 public:
  // A leaf of the tree's own kind, in no tree yet: InsertTogether puts it in.
  static btDbvtNode* NewLeaf(btDbvt& tree, const btDbvtAabbMm& volume, void* data);
  // Puts new leaves into the tree at once, then balances it as after an insertion.
  void InsertTogether(btDbvt& tree, std::span<btDbvtNode* const> leaves);
  // Gives a leaf of the tree a new box and puts it where that box belongs, allocating nothing.
  void Move(btDbvt& tree, btDbvtNode* leaf, const btDbvtAabbMm& volume);
  // Gives a leaf a box inside its old one, where it is: the nodes above are fitted to it.
  static void Shrink(btDbvtNode* leaf, const btDbvtAabbMm& volume);
  // After an insertion or move of a leaf, Bullet's own included.
  void Inserted(btDbvt& tree, btDbvtNode* leaf);

 private:
  void Hang(btDbvt& tree, btDbvtNode* subtree, btDbvtNode* node);
  void Rebuild(btDbvt& tree, btDbvtNode* root);
  void Collect(btDbvtNode* node);
  btDbvtNode* Build(size_t begin, size_t end, btDbvtNode* parent);
  btDbvtNode* BuildByPlace(size_t begin, size_t end, btDbvtNode* parent, int depth);

  std::vector<btDbvtNode*> leaves_;    // of the subtree being built or rebuilt, in the tree's order
  std::vector<btDbvtNode*> branches_;  // its inner nodes, handed out again by Build
  btDbvtNode* deepest_ = nullptr;      // of the subtree BuildByPlace made
  int deepestDepth_ = -1;
  // The depth allowed to the whole tree, for the number of leaves it had when last asked: a batch of
  // loosened leaves asks for the same count again and again.
  int treeLeaves_ = -1;
  int treeMaxDepth_ = 0;
};

}  // namespace engine
