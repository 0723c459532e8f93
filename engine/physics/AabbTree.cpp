/*
 * Leaves hold the items and each inner node has exactly two children and the merged box of both.
 * Inserting pairs the new leaf with a sibling under a new parent; removing dissolves that parent
 * and moves the sibling up. Both then refit boxes and heights up to the root, rotating where the
 * two sides have grown uneven. Nodes live in one vector and refer to each other by index, and
 * freed ones are reused through a list.
 */
#include "engine/physics/AabbTree.h"

#include <algorithm>

namespace engine {

int AabbTree::allocate() {
  if (free_ == kNone) {
    // This can move the whole vector, so references to nodes must not be kept across a call;
    // indices stay valid.
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  const int node = free_;
  // A free node's parent field holds the next free node.
  free_ = nodes_[node].parent;
  nodes_[node] = Node{};
  return node;
}

void AabbTree::release(int node) {
  nodes_[node] = Node{};
  nodes_[node].height = -1;
  nodes_[node].parent = free_;
  free_ = node;
}

int AabbTree::insert(const Bounds& tight, int item) {
  const int leaf = allocate();
  nodes_[leaf].box = tight.expanded(kMargin);
  nodes_[leaf].item = item;
  insertLeaf(leaf);
  return leaf;
}

void AabbTree::remove(int leaf) {
  removeLeaf(leaf);
  release(leaf);
}

bool AabbTree::update(int leaf, const Bounds& tight, const vec3& displacement) {
  // Still inside its fattened box: the tree and its version stay as they are.
  if (nodes_[leaf].box.contains(tight)) return false;
  removeLeaf(leaf);
  Bounds fat = tight.expanded(kMargin);
  const vec3 lead = displacement * kDisplacementFactor;
  for (int i = 0; i < 3; ++i) {
    // Only the side being moved towards is stretched: moving 0.1 along x adds 3.2 to max.x on top
    // of the margin, while min.x keeps just the margin.
    if (lead[i] < 0) fat.min[i] += lead[i];
    else fat.max[i] += lead[i];
  }
  nodes_[leaf].box = fat;
  insertLeaf(leaf);
  return true;
}

void AabbTree::insertLeaf(int leaf) {
  ++version_;
  if (root_ == kNone) {
    root_ = leaf;
    nodes_[leaf].parent = kNone;
    return;
  }
  // Walk down to the sibling that makes the tree grow least (surface-area cost).
  const Bounds box = nodes_[leaf].box;
  int index = root_;
  while (!nodes_[index].isLeaf()) {
    const Node& node = nodes_[index];
    const float area = node.box.surfaceArea();
    const float combinedArea = Bounds::merged(node.box, box).surfaceArea();
    // Cost of stopping here and pairing with this node. With an area of 10 that would grow to 12,
    // stopping costs 24, and going further down carries an inheritance of 4 for enlarging this
    // node.
    const float cost = 2.0f * combinedArea;
    const float inheritance = 2.0f * (combinedArea - area);
    auto descendCost = [&](int child) {
      const Bounds merged = Bounds::merged(box, nodes_[child].box);
      const float grown = merged.surfaceArea();
      // A leaf child would need a new parent of the full merged area; an inner child already
      // exists, so only its growth counts.
      return nodes_[child].isLeaf() ? grown + inheritance : grown - nodes_[child].box.surfaceArea() + inheritance;
    };
    const float costLeft = descendCost(node.left);
    const float costRight = descendCost(node.right);
    if (cost < costLeft && cost < costRight) break;
    index = costLeft < costRight ? node.left : node.right;
  }
  const int sibling = index;
  const int oldParent = nodes_[sibling].parent;
  // The sibling's place is taken by a new inner node that holds the sibling and the leaf.
  const int parent = allocate();
  nodes_[parent].parent = oldParent;
  nodes_[parent].box = Bounds::merged(box, nodes_[sibling].box);
  nodes_[parent].height = nodes_[sibling].height + 1;
  nodes_[parent].left = sibling;
  nodes_[parent].right = leaf;
  nodes_[sibling].parent = parent;
  nodes_[leaf].parent = parent;
  if (oldParent == kNone) {
    root_ = parent;
  } else if (nodes_[oldParent].left == sibling) {
    nodes_[oldParent].left = parent;
  } else {
    nodes_[oldParent].right = parent;
  }
  refitUpwards(parent);
}

void AabbTree::removeLeaf(int leaf) {
  ++version_;
  // A leaf that is the root has no parent or sibling to repair.
  if (leaf == root_) {
    root_ = kNone;
    return;
  }
  const int parent = nodes_[leaf].parent;
  const int grandParent = nodes_[parent].parent;
  const int sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
  if (grandParent == kNone) {
    root_ = sibling;
    nodes_[sibling].parent = kNone;
    release(parent);
    return;
  }
  if (nodes_[grandParent].left == parent) {
    nodes_[grandParent].left = sibling;
  } else {
    nodes_[grandParent].right = sibling;
  }
  nodes_[sibling].parent = grandParent;
  release(parent);
  refitUpwards(grandParent);
}

void AabbTree::refitUpwards(int node) {
  for (int index = node; index != kNone; index = nodes_[index].parent) {
    // Rotation may put another node in this place, so the walk goes on from the one returned; its
    // parent is the next ancestor.
    index = balance(index);
    Node& current = nodes_[index];
    current.height = 1 + std::max(nodes_[current.left].height, nodes_[current.right].height);
    current.box = Bounds::merged(nodes_[current.left].box, nodes_[current.right].box);
  }
}

// One AVL-style rotation when the children's heights differ by more than one;
// returns the node that now stands where `a` stood.
int AabbTree::balance(int a) {
  Node& nodeA = nodes_[a];
  if (nodeA.isLeaf() || nodeA.height < 2) return a;
  const int b = nodeA.left;
  const int c = nodeA.right;
  const int difference = nodes_[c].height - nodes_[b].height;
  if (difference > 1 || difference < -1) {
    // Lift the taller child (up) over a; its taller grandchild stays under it.
    const int up = difference > 1 ? c : b;
    const int down = difference > 1 ? b : c;
    const int f = nodes_[up].left;
    const int g = nodes_[up].right;
    nodes_[up].left = a;
    // Must be read before a's own parent is overwritten on the next line.
    nodes_[up].parent = nodeA.parent;
    nodeA.parent = up;
    if (nodes_[up].parent == kNone) {
      root_ = up;
    } else if (nodes_[nodes_[up].parent].left == a) {
      nodes_[nodes_[up].parent].left = up;
    } else {
      nodes_[nodes_[up].parent].right = up;
    }
    const bool fTaller = nodes_[f].height > nodes_[g].height;
    // With b at height 0 and c at 2, whose children are 1 and 0 high, c keeps the higher one and a
    // takes the other: a becomes 1 high and c 2.
    const int keep = fTaller ? f : g;
    const int give = fTaller ? g : f;
    nodes_[up].right = keep;
    nodeA.left = down;
    nodeA.right = give;
    nodes_[give].parent = a;
    // The lowered node comes first, since the lifted node's box and height are built from it.
    nodeA.box = Bounds::merged(nodes_[down].box, nodes_[give].box);
    nodeA.height = 1 + std::max(nodes_[down].height, nodes_[give].height);
    nodes_[up].box = Bounds::merged(nodeA.box, nodes_[keep].box);
    nodes_[up].height = 1 + std::max(nodeA.height, nodes_[keep].height);
    return up;
  }
  return a;
}

}  // namespace engine
