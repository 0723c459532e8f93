#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Task;

// Which per-frame hooks a component class overrides, found at compile time so that
// the frame loop only calls components that do something in that phase.
enum HookBits : std::uint8_t {
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookFixedUpdate = 4,
  kHookCollision = 8,  // any of onCollisionEnter / Stay / Exit
  kHookTrigger = 16,   // onTriggerEnter or onTriggerExit
};

// Base of every behaviour attached to a GameObject. Hooks are called by the frame
// loop in the order documented in engine/core/Runtime.h. Override them as public
// members: the loop detects overrides at compile time.
class Component : public Living {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool hasStarted() const { return started_; }
  // The HookBits of the hooks this component's class overrides.
  std::uint8_t hookBits() const { return hooks_; }

  template <class T>
  T* getComponent() const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onApplicationPause(bool paused) {}
  virtual void onDestroy() {}

  // Named delayed calls in scaled time, owned by this component.
  void invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  void invokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds, std::function<void()> call);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  // Resumable tasks; they end when this component is destroyed or its object is
  // deactivated. Returns an id for stopTask.
  std::uint64_t startTask(Task task);
  void stopTask(std::uint64_t id);
  void stopAllTasks();

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, which lives as long as it does
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool inStartQueue_ = false;
  bool hookedEnabled_ = false;  // onEnable ran and onDisable has not yet
  std::uint8_t hooks_ = 0;
};

}  // namespace engine
