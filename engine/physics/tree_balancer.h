// Keeps a Bullet tree of volumes tight and shallow while volumes come, go and move.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

class btDbvt;
struct btDbvtNode;
struct btDbvtAabbMm;

namespace engine {

// The collision world puts leaves into its resting tree here rather than through Bullet, whose
// insertion follows the nearer centre down the tree: along a path that sends a leaf at the corner
// of a long box to a far neighbour, and every box above it then spans the distance. Here a leaf, or
// a subtree of leaves that come together (the pieces of a segment laid at once, built over them
// first and split at the middle of the longest side of their centres), goes down once and is hung
// where the boxes above it grow least. A leaf that moves a little (a swinging bridge) grows where it
// is; one that moves away is hung again.
//
// Volumes laid one after another still make a chain as the path grows, so after each insertion the
// balancer looks at the leaf's depth; when it is too deep for the number of leaves, the smallest
// subtree on its path that is too deep for its own size is rebuilt, its leaves kept in the order
// the tree has them and split in halves. That order is already one of place (each leaf went in
// beside its neighbours, and earlier rebuilds kept it), so the halves are neighbourhoods and a
// rebuild costs what its leaves number. Each volume is put in at a cost that follows the logarithm
// of the tree's size, the rebuilds included once spread over the insertions that caused them. Nodes
// are the tree's own kind, taken and freed as it takes and frees them; a rebuild reuses the
// subtree's own nodes, so it allocates nothing once the balancer's lists have grown to the largest
// subtree rebuilt.
class TreeBalancer {
 public:
  // A leaf of the tree's own kind, in no tree yet: InsertTogether puts it in.
  static btDbvtNode* NewLeaf(btDbvt& tree, const btDbvtAabbMm& volume, void* data);
  // Puts new leaves into the tree, together, then balances it.
  void InsertTogether(btDbvt& tree, std::span<btDbvtNode* const> leaves);
  // Gives a leaf of the tree a new box and puts it where that box belongs, allocating nothing.
  void Move(btDbvt& tree, btDbvtNode* leaf, const btDbvtAabbMm& volume);
  // Gives a leaf a box inside its old one, where it is: the nodes above are fitted to it.
  static void Shrink(btDbvtNode* leaf, const btDbvtAabbMm& volume);

 private:
  void Hang(btDbvt& tree, btDbvtNode* subtree, btDbvtNode* node);
  void Inserted(btDbvt& tree, btDbvtNode* leaf);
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
