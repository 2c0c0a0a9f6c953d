// Keeps a Bullet tree of volumes shallow while volumes come and go one at a time.
#pragma once

#include <cstddef>
#include <vector>

class btDbvt;
struct btDbvtNode;

namespace engine {

// Bullet puts a new leaf next to the leaf nearest to it, so volumes laid one after another along a
// path make a chain as deep as the path is long, and every insertion and ray walks it. After each
// insertion the balancer looks at the leaf's depth; when it is too deep for the number of leaves,
// the smallest subtree on its path that is too deep for its own size is rebuilt, split at the
// median of its leaves' centres. Each volume is put in at a cost that follows the logarithm of the
// tree's size, the rebuilds included once spread over the insertions that caused them. A rebuild
// reuses the subtree's own nodes, so it allocates nothing once the balancer's lists have grown to
// the largest subtree rebuilt.
class TreeBalancer {
 public:
  void Inserted(btDbvt& tree, btDbvtNode* leaf);

 private:
  void Rebuild(btDbvt& tree, btDbvtNode* root);
  void Collect(btDbvtNode* node);
  btDbvtNode* Build(size_t begin, size_t end, btDbvtNode* parent);

  // A leaf of the subtree being rebuilt with its centre, worked out once rather than at every
  // comparison of the splits.
  struct Leaf {
    float centre[3];
    btDbvtNode* node;
  };
  std::vector<Leaf> leaves_;
  std::vector<btDbvtNode*> branches_;  // its inner nodes, handed out again by Build
};

}  // namespace engine
