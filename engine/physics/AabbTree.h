#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// A dynamic bounding-volume tree over fattened boxes, the broad phase of our ray
// casts and trigger overlaps. A leaf is reinserted only when its item leaves the
// fattened box, so things that move a little every step cost a comparison; the
// tree stays balanced by rotations as leaves come and go.
class AabbTree {
 public:
  static constexpr int kNone = -1;
  // Slack around every leaf; moving leaves get more in the direction they move: at a
  // fixed step, half a second of travel, so that traffic is reinserted twice a second.
  static constexpr float kMargin = 0.25f;
  static constexpr float kDisplacementFactor = 32.0f;

  // Returns the leaf that stands for `item`.
  int insert(const Bounds& tight, int item);
  void remove(int leaf);
  // Follows an item that moved by `displacement` since the last update; true when it
  // left its room and was reinserted with a new one.
  bool update(int leaf, const Bounds& tight, const vec3& displacement);

  int item(int leaf) const { return nodes_[leaf].item; }
  const Bounds& fatBounds(int leaf) const { return nodes_[leaf].box; }
  bool empty() const { return root_ == kNone; }
  // Grows whenever a leaf comes, goes or is reinserted: unchanged, every query over
  // unchanged bounds finds the same items in the same order.
  std::uint64_t version() const { return version_; }
  int height() const { return root_ == kNone ? 0 : nodes_[root_].height; }

  // visit(item) for every leaf whose fattened box meets `box`.
  template <class Visit>
  void query(const Bounds& box, Visit&& visit) const;

  // visit(item, reach) -> new reach, for every leaf whose fattened box the ray meets
  // within the current reach; a closest-hit search shortens the reach as it goes.
  template <class Visit>
  void raycast(const vec3& origin, const vec3& direction, float reach, Visit&& visit) const;

 private:
  struct Node {
    Bounds box;
    int parent = kNone;
    int left = kNone;  // kNone for a leaf
    int right = kNone;
    int height = 0;  // 0 for a leaf, -1 for a free node
    int item = -1;
    bool isLeaf() const { return left == kNone; }
  };

  int allocate();
  void release(int node);
  void insertLeaf(int leaf);
  void removeLeaf(int leaf);
  int balance(int node);
  void refitUpwards(int node);
  // Depth-first over the nodes whose box `meets` accepts, visiting their leaves' items.
  template <class Meets, class Visit>
  void walk(Meets&& meets, Visit&& visitLeaf) const;

  std::vector<Node> nodes_;
  int root_ = kNone;
  int free_ = kNone;
  std::uint64_t version_ = 0;
};

template <class Meets, class Visit>
void AabbTree::walk(Meets&& meets, Visit&& visitLeaf) const {
  if (root_ == kNone) return;
  // A stack on the call's own frame: no allocation, and visitors may query again.
  // A balanced tree of a million leaves is about 30 deep; deeper growth spills over.
  int local[64];
  std::vector<int> spill;
  int top = 0;
  local[top++] = root_;
  while (top > 0 || !spill.empty()) {
    int index;
    if (!spill.empty()) {
      index = spill.back();
      spill.pop_back();
    } else {
      index = local[--top];
    }
    const Node& node = nodes_[index];
    if (!meets(node.box)) continue;
    if (node.isLeaf()) {
      visitLeaf(node.item);
    } else if (top + 2 <= 64) {
      local[top++] = node.left;
      local[top++] = node.right;
    } else {
      spill.push_back(node.left);
      spill.push_back(node.right);
    }
  }
}

template <class Visit>
void AabbTree::query(const Bounds& box, Visit&& visit) const {
  walk([&box](const Bounds& node) { return node.intersects(box); }, visit);
}

template <class Visit>
void AabbTree::raycast(const vec3& origin, const vec3& direction, float reach, Visit&& visit) const {
  if (root_ == kNone) return;
  // A zero component gets a huge inverse instead of an infinite one, so that a ray
  // lying in a face plane does not produce 0 * inf.
  vec3 inverse;
  for (int i = 0; i < 3; ++i) {
    const float d = direction[i];
    inverse[i] = std::fabs(d) > 1e-20f ? 1.0f / d : (std::signbit(d) ? -1e20f : 1e20f);
  }
  walk(
      [&](const Bounds& node) {
        const vec3 t1 = (node.min - origin) * inverse;
        const vec3 t2 = (node.max - origin) * inverse;
        const vec3 near = glm::min(t1, t2);
        const vec3 far = glm::max(t1, t2);
        const float enter = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
        const float leave = std::min(std::min(far.x, far.y), std::min(far.z, reach));
        return enter <= leave;
      },
      [&](int item) { reach = visit(item, reach); });
}

}  // namespace engine
