/*
 * Creates, finds, updates and destroys game objects, drives their components' hooks and switches
 * scenes. An attached component joins the update lists its hook mask asks for, then refreshHooks
 * takes it through awake and onEnable into the start queue; runHook skips it until
 * runPendingStarts has started it. Destruction has two phases: destroyTree and retireComponent
 * mark things dead at once, while freeDead releases them in endFrame or clear, so raw pointers in
 * the lists stay valid until then. A build depth shared by templates and scenes holds creation
 * hooks back until the outermost build ends.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

namespace engine {

TemplatePtr makeTemplate(std::string name, std::function<void(GameObject& root)> build) {
  return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

World::~World() { clear(); }

GameObject& World::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextSerial_++));
  GameObject& object = *objects_.back();
  byName_.add(object.name(), object);
  byTag_.add(object.tag(), object);
  ++indexVersion_;
  if (parent) object.transform().setParent(parent, false);
  return object;
}

GameObject& World::instantiate(const Template& recipe, const vec3& position, const quat& rotation, Transform* parent) {
  beginBuild();
  GameObject& root = createObject(recipe.name, parent);
  // The pose is in world space even under a parent, and is set before the recipe runs so that the
  // recipe can read or override it.
  root.transform().setPositionAndRotation(position, rotation);
  if (recipe.build) recipe.build(root);
  endBuild();
  return root;
}

void World::nameChanged(GameObject& object, const std::string& was) {
  if (!object.alive()) return;  // left its lists when it was destroyed
  byName_.remove(was, object);
  byName_.add(object.name(), object);
  ++indexVersion_;
}

void World::tagChanged(GameObject& object, const std::string& was) {
  if (!object.alive()) return;
  byTag_.remove(was, object);
  byTag_.add(object.tag(), object);
  ++indexVersion_;
}

void World::componentAttached(Component& component) {
  ++componentsVersion_;
  if (component.hooks_ & kHookUpdate) updaters_.push_back(&component);
  if (component.hooks_ & kHookLateUpdate) lateUpdaters_.push_back(&component);
  if (component.hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(&component);
  if (buildDepth_ > 0) {
    deferredCreation_.push_back(&component);
  } else {
    refreshHooks(component);
  }
}

// Brings one component's awake / enable / disable state in line with its object's
// activity and its own enabled flag.
void World::refreshHooks(Component& component) {
  if (!component.alive()) return;
  const bool objectActive = component.owner_->activeInHierarchy();
  if (objectActive && !component.awakened_) {
    // Set before the call, so that an awake that toggles its own object or component can't come
    // back here and be run twice.
    component.awakened_ = true;
    component.awake();
    if (!component.alive()) return;
  }
  // Asks for the activity again, because awake may have switched the object off.
  const bool shouldBeEnabled = component.enabled_ && component.owner_->activeInHierarchy();
  if (shouldBeEnabled && !component.hookedEnabled_) {
    component.hookedEnabled_ = true;
    component.onEnable();
    // inStartQueue_ prevents a second entry when a component is disabled and enabled again before
    // its start.
    if (!component.started_ && !component.inStartQueue_ && component.alive()) {
      component.inStartQueue_ = true;
      pendingStart_.push_back(&component);
    }
  } else if (!shouldBeEnabled && component.hookedEnabled_) {
    component.hookedEnabled_ = false;
    component.onDisable();
  }
}

void World::activationChanged(GameObject& object, bool wasActiveInHierarchy) {
  ++componentsVersion_;
  if (buildDepth_ > 0) return;                          // the build's deferred pass sets everything up
  const std::size_t count = object.components_.size();  // awake may add more; they set themselves up
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *object.components_[i];
    if (!component.alive()) continue;
    refreshHooks(component);
    // The activity is read afresh, since a hook may have switched the object back on. Disabling
    // just the component, through enabledChanged, doesn't stop its tasks here.
    if (wasActiveInHierarchy && !object.activeInHierarchy()) component.stopAllTasks();
  }
}

void World::enabledChanged(Component& component) {
  // A component added during the build waits in deferredCreation_, and endBuild will read its
  // final flag; one already awake reacts at once.
  if (buildDepth_ > 0 && !component.awakened_) return;
  refreshHooks(component);
}

void World::runPendingStarts() {
  // Starts may create components that must start before the frame updates as well.
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    std::vector<Component*> batch;
    // Swapped out, since a start that enables another component pushes to pendingStart_ and would
    // upset the loop. Each pass takes one such generation; after 16 the rest wait for the next
    // call.
    batch.swap(pendingStart_);
    for (Component* component : batch) {
      // Cleared even when the start is skipped: a component disabled meanwhile drops out here, and
      // refreshHooks queues it again once it is enabled.
      component->inStartQueue_ = false;
      if (!component->alive() || component->started_ || !component->isActiveAndEnabled()) continue;
      component->started_ = true;
      component->start();
    }
  }
}

namespace {
template <class Call>
void runHook(const std::vector<Component*>& list, Call call) {
  const std::size_t count = list.size();  // components added meanwhile have not started
  // By index, because a hook that adds a component can grow this very list and move its storage.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (component->alive() && component->hasStarted() && component->isActiveAndEnabled()) call(*component);
  }
}
}  // namespace

void World::runUpdates() {
  runHook(updaters_, [](Component& c) { c.update(); });
}
void World::runLateUpdates() {
  runHook(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
}
void World::runFixedUpdates() {
  runHook(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
}

void World::retireComponent(Component& component) {
  if (!component.alive()) return;
  if (component.hookedEnabled_) {
    component.hookedEnabled_ = false;
    component.onDisable();
  }
  // onDestroy pairs with awake: a component that was never awakened gets neither. The hooks
  // precede markDead, so they start while alive() is still true.
  if (component.awakened_) component.onDestroy();
  component.stopAllTasks();
  component.cancelInvoke();
  component.markDead();
  anyDead_ = true;
}

void World::destroyTree(GameObject& object) {
  if (!object.alive()) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) retireComponent(*object.components_[i]);
  // A copy, because a child's hooks may reparent its siblings and change the list. Taken after
  // this object's own hooks, so children they moved away are spared.
  const std::vector<Transform*> children = object.transform().children();
  object.markDead();
  anyDead_ = true;
  byName_.markDestroyed(object.name());
  byTag_.markDestroyed(object.tag());
  ++indexVersion_;
  for (Transform* child : children) destroyTree(child->gameObject());
}

void World::destroy(GameObject& object) { destroyTree(object); }

void World::destroy(Component& component) { retireComponent(component); }

void World::markSurvivesSceneLoad(GameObject& object) {
  // The flag goes on the root, since endFrame asks only parentless objects and keeps or destroys a
  // tree as a whole.
  object.transform().root().gameObject().survivesSceneLoad_ = true;
}

namespace {
GameObject* firstActive(const std::vector<GameObject*>& objects) {
  for (GameObject* object : objects) {
    if (object->alive() && object->activeInHierarchy()) return object;
  }
  return nullptr;
}
}  // namespace

GameObject* World::find(const std::string& name) const { return firstActive(byName_.at(name)); }

GameObject* World::findWithTag(const std::string& tag) const { return firstActive(byTag_.at(tag)); }

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  for (GameObject* object : byTag_.at(tag)) {
    if (object->alive() && object->activeInHierarchy()) found.push_back(object);
  }
  return found;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (object->alive()) found.push_back(object.get());
  }
  return found;
}

std::size_t World::objectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& object) { return object->alive(); }));
}

void World::registerScene(const std::string& name, std::function<void()> build) { scenes_[name] = std::move(build); }

bool World::hasScene(const std::string& name) const { return scenes_.count(name) != 0; }

bool World::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log::error("Scene '" + name + "' couldn't be loaded: it is not registered");
    return false;
  }
  // The last request in a frame wins: asking for "A" and then "B" builds only "B".
  pendingScene_ = name;
  return true;
}

void World::freeDead() {
  if (!anyDead_) return;
  anyDead_ = false;
  auto dropDead = [](std::vector<Component*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return !c->alive(); }), list.end());
  };
  // Lists and indexes let go first, while the dead components and objects they point to still
  // exist.
  dropDead(updaters_);
  dropDead(lateUpdaters_);
  dropDead(fixedUpdaters_);
  dropDead(pendingStart_);
  dropDead(deferredCreation_);
  byName_.prune();
  byTag_.prune();

  for (auto& object : objects_) {
    // A live object sheds its dead components. A dead one is taken out of a live parent's
    // children; under a dead parent both are freed, so that list can stay as it is.
    if (object->alive()) {
      auto& components = object->components_;
      components.erase(std::remove_if(components.begin(), components.end(), [](const auto& c) { return !c->alive(); }),
                       components.end());
    } else if (Transform* parent = object->transform().parent(); parent && parent->gameObject().alive()) {
      auto& siblings = parent->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform()), siblings.end());
    }
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& object) { return !object->alive(); }),
                 objects_.end());
}

void World::beginBuild() { ++buildDepth_; }

void World::endBuild() {
  // A template instantiated inside a scene build takes the depth from 2 back to 1 and returns
  // here; its hooks wait until the scene reaches 0.
  if (--buildDepth_ > 0) return;
  std::vector<Component*> created;
  // At depth 0 a hook may instantiate more, which fills and drains deferredCreation_ again, so
  // this pass walks its own list.
  created.swap(deferredCreation_);
  for (Component* component : created) {
    if (component->alive()) refreshHooks(*component);
  }
}

void World::buildScene(const std::string& name) {
  beginBuild();
  scenes_.at(name)();
  endBuild();
}

void World::endFrame() {
  freeDead();
  if (!pendingScene_) return;
  const std::string name = *pendingScene_;
  // Reset before the teardown and build hooks run, so that a loadScene they call is kept for the
  // next endFrame.
  pendingScene_.reset();
  const std::vector<GameObject*> all = objects();
  for (GameObject* object : all) {
    if (object->alive() && !object->transform().parent() && !object->survivesSceneLoad()) destroyTree(*object);
  }
  freeDead();
  // Name and count change before the build, so awake hooks already see the new scene.
  activeScene_ = name;
  ++sceneLoads_;
  buildScene(name);
}

// Unlike a scene load, this also destroys objects marked to survive. The pending scene is dropped
// last, so a load requested by a teardown hook goes too.
void World::clear() {
  const std::vector<GameObject*> all = objects();
  for (GameObject* object : all) {
    if (object->alive() && !object->transform().parent()) destroyTree(*object);
  }
  freeDead();
  pendingScene_.reset();
}

}  // namespace engine
