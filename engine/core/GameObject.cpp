/*
 * Changes a scene node's state and reports it to the World. Each setter stores the new value
 * before the world hears of it. The active state is cached per object and pushed down the tree
 * whenever an own flag or a parent changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t serial)
    : world_(&world), serial_(serial), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  std::string was = std::exchange(name_, std::move(name));
  world_->nameChanged(*this, was);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string was = std::exchange(tag_, std::move(tag));
  world_->tagChanged(*this, was);
}

// A layer is used as a bit position in a 32-bit mask, so -3 becomes 0 and 40 becomes 31.
void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (Transform* child : transform_.children()) child->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_ || !alive()) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  if (!alive()) return;
  const Transform* parent = transform_.parent();
  // Reads the parent's cached flag, which is why a parent is updated before its children are
  // visited.
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  const bool was = activeInHierarchy_;
  if (now != was) {
    activeInHierarchy_ = now;
    world_->activationChanged(*this, was);
  }
  const std::vector<Transform*> children = transform_.children();  // hooks may re-parent
  for (Transform* child : children) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::onParentChanged() { refreshActiveInHierarchy(); }

void GameObject::attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
  Component& added = *component;
  // These must be set before the world is told, as gameObject() and transform() dereference them
  // unchecked.
  added.owner_ = this;
  added.transform_ = &transform_;
  added.hooks_ = hooks;
  components_.push_back(std::move(component));
  world_->componentAttached(added);
}

}  // namespace engine
