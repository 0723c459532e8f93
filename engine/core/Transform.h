#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one object, relative to its parent. World values
// are cached and recomputed only after a change above or at this node.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values (relative to the parent).
  const vec3& localPosition() const { return localPosition_; }
  const quat& localRotation() const { return localRotation_; }
  const vec3& localScale() const { return localScale_; }
  vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalPosition(const vec3& position);
  void setLocalRotation(const quat& rotation);
  void setLocalScale(const vec3& scale);
  void setLocalEulerAngles(const vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

  // World values. Read in every hot loop: only a stale cache leaves the header.
  const vec3& position() const {
    if (dirty_) refresh();
    return position_;
  }
  const quat& rotation() const {
    if (dirty_) refresh();
    return rotation_;
  }
  const vec3& lossyScale() const {
    if (dirty_) refresh();
    return lossyScale_;
  }
  vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setPosition(const vec3& position);
  void setRotation(const quat& rotation);
  void setEulerAngles(const vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  void setPositionAndRotation(const vec3& position, const quat& rotation);

  vec3 forward() const { return rotation() * kForward; }
  vec3 right() const { return rotation() * kRight; }
  vec3 up() const { return rotation() * kUp; }

  void translate(const vec3& offset, Space relativeTo = Space::Self);
  // Turns by angles (pitch, yaw, roll) in degrees; in Space::Self about its own axes.
  void rotate(const vec3& degrees, Space relativeTo = Space::Self);
  void rotate(const vec3& axis, float degrees, Space relativeTo = Space::Self);
  void lookAt(const vec3& target, const vec3& worldUp = kUp);

  vec3 transformPoint(const vec3& local) const;
  vec3 inverseTransformPoint(const vec3& world) const;
  vec3 transformDirection(const vec3& local) const { return rotation() * local; }
  vec3 inverseTransformDirection(const vec3& world) const { return glm::inverse(rotation()) * world; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;
  // A direct child by name, or a "a/b/c" path of names; nullptr when missing.
  Transform* find(std::string_view path) const;

  // Grows whenever the world pose changes (own or inherited); lets the physics layer
  // and the renderer see what moved without a callback per change.
  std::uint64_t version() const { return version_; }
  // The newest version handed out to any transform: unchanged means nothing moved.
  static std::uint64_t latestVersion();
  // The same for the transforms something watches (the physics layer its colliders' and
  // bodies'): a wheel's look or a label moving leaves it as it is.
  static std::uint64_t latestWatchedVersion();
  void watch() { ++watchers_; }
  void unwatch() { --watchers_; }

 private:
  friend class World;
  void markDirty();
  void refresh() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};

  mutable bool dirty_ = false;
  mutable vec3 position_{0};
  mutable quat rotation_{1, 0, 0, 0};
  mutable vec3 lossyScale_{1};
  std::uint64_t version_ = 0;
  std::uint32_t watchers_ = 0;
};

}  // namespace engine
