/*
 * Defines the scene node that owns its components, with the templates that add and find them.
 * addComponent() builds a component, works out from its class which per-frame hooks it overrides
 * and hands both to attach(). Lookups go through the components in the order they were attached
 * and pass over those no longer alive. The searches among children and parents repeat that lookup
 * along the Transform tree.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Every bit but bit 2, which is 0xFFFFFFFB.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kLayerIgnoreRaycast);

// Compares types, not addresses: `&T::update` has type `void (Component::*)()` while T merely
// inherits the hook, and names the overriding class once T or a class between overrides it. A
// class that overrides update() and onCollisionExit() gets 1 | 8 = 9.
template <class T>
constexpr std::uint8_t hookBitsOf() {
  std::uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
  using CollisionHook = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), CollisionHook> ||
                !std::is_same_v<decltype(&T::onCollisionStay), CollisionHook> ||
                !std::is_same_v<decltype(&T::onCollisionExit), CollisionHook>)
    bits |= kHookCollision;
  using TriggerHook = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerHook> ||
                !std::is_same_v<decltype(&T::onTriggerExit), TriggerHook>)
    bits |= kHookTrigger;
  return bits;
}

// A node of the scene: name, tag, layer, active flag, transform, children and
// components. Created only through World (createObject / instantiate).
class GameObject : public Living {
 public:
  GameObject(World& world, std::string name, std::uint64_t serial);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  // Sets the layer of this object and all its descendants.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  // Tells the order objects were made in: a later object has a larger serial.
  std::uint64_t serial() const { return serial_; }

  // "name (GameObject)": the object's name with a note of its kind.
  std::string toString() const { return name_ + " (GameObject)"; }

  // T must be the concrete class, since both the object made and its hook bits come from T.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties the pointer; the component itself stays where it is on the
    // heap, so the reference remains good while components_ owns it.
    T& added = *component;
    attach(std::move(component), hookBitsOf<T>());
    return added;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& component : components_) {
      if (!component->alive()) continue;
      // The cast also matches classes derived from T, so a base class can be asked for; the first
      // one attached wins.
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    // These pointers do not own; the components still belong to this object.
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (!component->alive()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
  }

  // Depth first, this object first; inactive descendants only when asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole subtree, because nothing below it can be
    // active in the hierarchy.
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
      if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collectInChildren<T>(found, includeInactive);
    return found;
  }

  template <class T>
  T* getComponentInParent() const {
    // Starts at this object itself and, unlike the search among children, does not ask whether an
    // object is active.
    for (const Transform* node = &transform_; node; node = node->parent()) {
      if (T* found = node->gameObject().getComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool survivesSceneLoad() const { return survivesSceneLoad_; }

 private:
  friend class World;
  friend class Transform;

  template <class T>
  void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
    // Stops under the same conditions as getComponentInChildren(), but gathers into one shared
    // vector, so the order is this object's matches first, then each child's subtree in turn.
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return;
    for (T* own : getComponents<T>()) found.push_back(own);
    for (Transform* child : transform_.children()) child->gameObject().collectInChildren<T>(found, includeInactive);
  }

  void attach(std::unique_ptr<Component> component, std::uint8_t hooks);
  void onParentChanged();
  void refreshActiveInHierarchy();

  World* world_;
  std::uint64_t serial_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = kLayerDefault;
  // What setActive() last asked for; it can be true while an inactive parent keeps the object off.
  bool activeSelf_ = true;
  // Cached result of this object's flag and its parents', written by refreshActiveInHierarchy().
  bool activeInHierarchy_ = true;
  bool survivesSceneLoad_ = false;
  // Declared before components_, so it is destroyed after them and their transform pointers hold
  // while their destructors run.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because Component.h only declares GameObject, and this call needs the whole class.
// The search covers the owner's components, so it may return the calling component itself.
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace engine
