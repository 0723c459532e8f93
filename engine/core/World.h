#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectIndex.h"

namespace engine {

// A named recipe that builds an object tree (its components and their tuning values)
// under the root it is given. Instantiating runs the recipe, then the creation hooks.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};
using TemplatePtr = std::shared_ptr<const Template>;
TemplatePtr makeTemplate(std::string name, std::function<void(GameObject& root)> build);

// Every loaded object, the lifecycle of their components, finding, instancing,
// destruction and scene loading.
class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // --- creation -----------------------------------------------------------------
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  GameObject& instantiate(const Template& recipe, const vec3& position = vec3{0},
                          const quat& rotation = quat{1, 0, 0, 0}, Transform* parent = nullptr);

  // --- destruction --------------------------------------------------------------
  // Out of play at once (hooks, finding, physics, references); freed at frame end.
  void destroy(GameObject& object);
  void destroy(Component& component);
  void markSurvivesSceneLoad(GameObject& object);

  // --- finding (alive objects that are active in the hierarchy) ---------------
  GameObject* find(const std::string& name) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;

  // The T on the first active object of that name (or tag), or none.
  template <class T>
  T* findComponent(const std::string& objectName) const {
    GameObject* object = find(objectName);
    return object ? object->getComponent<T>() : nullptr;
  }
  template <class T>
  T* findComponentWithTag(const std::string& tag) const {
    GameObject* object = findWithTag(tag);
    return object ? object->getComponent<T>() : nullptr;
  }

  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (!object->alive() || (!includeInactive && !object->activeInHierarchy())) continue;
      if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (!object->alive() || (!includeInactive && !object->activeInHierarchy())) continue;
      for (T* component : object->getComponents<T>()) found.push_back(component);
    }
    return found;
  }

  // Objects of that tag or name in creation order, inactive ones too. Destroyed ones
  // may stay until the frame ends: alive() tells them apart.
  const std::vector<GameObject*>& objectsTagged(std::string_view tag) const { return byTag_.at(tag); }
  const std::vector<GameObject*>& objectsNamed(std::string_view name) const { return byName_.at(name); }
  // Changes whenever an object joins or leaves one of those lists.
  std::uint64_t indexVersion() const { return indexVersion_; }
  // Changes whenever a component is added or an object's activity in the hierarchy
  // changes: a findObjectOfType that found nothing finds nothing while it stays.
  std::uint64_t componentsVersion() const { return componentsVersion_; }

  // All alive objects in creation order (roots and children).
  std::vector<GameObject*> objects() const;
  std::size_t objectCount() const;

  // --- scenes ----------------------------------------------------------------------
  void registerScene(const std::string& name, std::function<void()> build);
  bool hasScene(const std::string& name) const;
  // Loads at the end of the frame; false (nothing scheduled) for an unknown name.
  bool loadScene(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  // How many scenes have been built so far: tells a reload of the same scene apart.
  std::uint64_t sceneLoadCount() const { return sceneLoads_; }

  // --- frame-loop side (called by Runtime) -------------------------------------
  void runPendingStarts();
  void runUpdates();
  void runLateUpdates();
  void runFixedUpdates();
  template <class F>
  void forEachLiveComponent(F&& visit) const {
    for (const auto& object : objects_) {
      if (!object->alive()) continue;
      for (const auto& component : object->components_) {
        if (component->alive()) visit(*component);
      }
    }
  }
  // Frees what was destroyed, then performs a pending scene load.
  void endFrame();
  // Destroys and frees everything (program end).
  void clear();

  // Used by GameObject.
  void componentAttached(Component& component);
  void activationChanged(GameObject& object, bool wasActiveInHierarchy);
  void enabledChanged(Component& component);
  void nameChanged(GameObject& object, const std::string& was);
  void tagChanged(GameObject& object, const std::string& was);

 private:
  void refreshHooks(Component& component);
  void destroyTree(GameObject& object);
  void retireComponent(Component& component);
  void freeDead();
  void buildScene(const std::string& name);
  void beginBuild();
  void endBuild();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t nextSerial_ = 0;
  ObjectIndex byTag_;
  ObjectIndex byName_;
  std::uint64_t indexVersion_ = 0;
  std::uint64_t componentsVersion_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> fixedUpdaters_;
  bool anyDead_ = false;

  // Hooks of components added while a template is being built wait until the whole
  // tree exists, so that awake can see its siblings and children.
  int buildDepth_ = 0;
  std::vector<Component*> deferredCreation_;

  std::map<std::string, std::function<void()>> scenes_;
  std::optional<std::string> pendingScene_;
  std::string activeScene_;
  std::uint64_t sceneLoads_ = 0;
};

}  // namespace engine
