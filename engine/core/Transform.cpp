/*
 * Holds a tree of nodes whose local position, rotation and scale are the source from which world
 * values are derived. Setters change the local values, converting from world space through the
 * parent where needed, and then call markDirty, which reaches the whole subtree. refresh
 * recomputes the world values of a dirty node from its parent's. Version numbers from one shared
 * counter let callers detect changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Global so that versions never repeat even when an object is re-parented.
std::uint64_t g_versionCounter = 0;
std::uint64_t g_latestWatched = 0;
std::uint64_t nextVersion() { return ++g_versionCounter; }
}  // namespace

std::uint64_t Transform::latestVersion() { return g_versionCounter; }
std::uint64_t Transform::latestWatchedVersion() { return g_latestWatched; }

// Does not stop at children that are already dirty: their version must still rise, or a second
// change before the next refresh would go unnoticed.
void Transform::markDirty() {
  dirty_ = true;
  version_ = nextVersion();
  if (watchers_) g_latestWatched = version_;
  for (Transform* child : children_) child->markDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  if (parent_) {
    const quat& parentRotation = parent_->rotation();
    const vec3& parentScale = parent_->lossyScale();
    // Scale, then rotate, then move. With the parent at (10, 0, 0), yaw 90 and scale 2, local (0,
    // 0, 1) becomes (0, 0, 2), then (2, 0, 0), and ends at (12, 0, 0).
    position_ = parent_->position() + parentRotation * (parentScale * localPosition_);
    rotation_ = glm::normalize(parentRotation * localRotation_);
    // Multiplied axis by axis, so the skew of a turned child under an unevenly scaled parent is
    // not represented.
    lossyScale_ = parentScale * localScale_;
  } else {
    position_ = localPosition_;
    rotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(const vec3& position) {
  localPosition_ = position;
  markDirty();
}
void Transform::setLocalRotation(const quat& rotation) {
  // Normalised so that rounding errors do not build up over many small turns.
  localRotation_ = glm::normalize(rotation);
  markDirty();
}
void Transform::setLocalScale(const vec3& scale) {
  localScale_ = scale;
  markDirty();
}

void Transform::setPosition(const vec3& position) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
  markDirty();
}

void Transform::setRotation(const quat& rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // at yaw 90, world yaw 120 is stored as local yaw 30.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
  markDirty();
}

// Marks the subtree once, where separate position and rotation calls would walk it twice.
void Transform::setPositionAndRotation(const vec3& position, const quat& rotation) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
  markDirty();
}

void Transform::translate(const vec3& offset, Space relativeTo) {
  // A Self offset is turned but not scaled, so its length is in world units: at yaw 90, (0, 0, 1)
  // moves the object by (1, 0, 0).
  setPosition(position() + (relativeTo == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const vec3& degrees, Space relativeTo) {
  const quat turn = quatFromEuler(degrees);
  if (relativeTo == Space::Self) {
    // A turn multiplied on the right acts about the object's own axes; on the left, as below,
    // about the world's.
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::rotate(const vec3& axis, float degrees, Space relativeTo) {
  const quat turn = angleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::lookAt(const vec3& target, const vec3& worldUp) {
  const vec3 direction = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (glm::dot(direction, direction) < 1e-12f) return;
  const vec3 forwardAxis = glm::normalize(direction);
  vec3 rightAxis = glm::cross(worldUp, forwardAxis);  // left-handed: up x forward = right
  // The cross product vanishes when the view runs along worldUp. Looking straight up with worldUp
  // (0, 1, 0), this gives right (-1, 0, 0) and then up (0, 0, 1).
  if (glm::dot(rightAxis, rightAxis) < 1e-12f) rightAxis = glm::cross(kForward, forwardAxis);
  rightAxis = glm::normalize(rightAxis);
  const vec3 upAxis = glm::cross(forwardAxis, rightAxis);
  setRotation(glm::quat_cast(glm::mat3(rightAxis, upAxis, forwardAxis)));
}

vec3 Transform::transformPoint(const vec3& local) const { return position() + rotation() * (lossyScale() * local); }

// Undoes transformPoint in reverse order. An axis with zero scale yields 0 instead of a division
// by zero, so the original coordinate on that axis is lost.
vec3 Transform::inverseTransformPoint(const vec3& world) const {
  const vec3 scale = lossyScale();
  const vec3 unrotated = glm::inverse(rotation()) * (world - position());
  return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0,
          scale.z != 0 ? unrotated.z / scale.z : 0};
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && !newParent->gameObject().alive()) return;
  // Starting at newParent itself also refuses making a node its own parent.
  for (Transform* up = newParent; up; up = up->parent_) {
    if (up == this) return;  // would make a cycle
  }
  // Read before the links change, since refresh derives both from parent_.
  const vec3 worldPosition = position();
  const quat worldRotation = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Only position and rotation are kept: the local scale is untouched, so the world scale
    // follows the new parent.
    setPositionAndRotation(worldPosition, worldRotation);
  } else {
    markDirty();
  }
  // Called last, when the links and dirty marks already describe the new tree.
  owner_->onParentChanged();
}

Transform& Transform::root() {
  Transform* node = this;
  while (node->parent_) node = node->parent_;
  return *node;
}

// A node counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

// Takes one name per level: "arm/hand" looks for "arm" here, then "hand" below it. The first live
// match wins without backtracking, so a second "arm" is not tried if the first lacks "hand". An
// empty path gives this node.
Transform* Transform::find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : node->children_) {
      if (child->gameObject().alive() && child->gameObject().name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node);
}

}  // namespace engine
