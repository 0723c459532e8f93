#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

// Base of the long-lived service components: Instance finds the one T in the loaded
// scenes or creates it, and keeps it across scene loads. Once any T was destroyed it
// returns none for the rest of the program. The instance and the quitting flag belong
// to the runtime, so a program run after another in the same process starts afresh.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    State& state = current();
    if (state.applicationIsQuitting) {
      engine::log::warning("[Singleton] Instance '" + typeName() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    // Recursive: creating T runs its awake, which may ask for Instance again.
    std::lock_guard guard(lock());
    if (T* existing = state._instance.get()) return existing;
    engine::World& world = engine::Runtime::current().world();
    state._instance = world.findObjectOfType<T>();
    if (world.findObjectsOfType<T>().size() >= 2) {
      engine::log::error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
          "scene might fix it.");
    }
    if (!state._instance) {
      engine::GameObject& holder = world.createObject("(singleton) " + typeName());
      state._instance = &holder.addComponent<T>();
      world.markSurvivesSceneLoad(holder);
      engine::log::info("[Singleton] An instance of " + typeName() + " is needed in the scene, so '" +
                        holder.toString() + "' was created and is kept across scene loads.");
    } else {
      engine::GameObject& holder = state._instance->gameObject();
      engine::log::info("[Singleton] Using instance already created: " + holder.name());
      engine::log::info("[Singleton] Setting '" + holder.name() + "' to survive scene loads.");
      world.markSurvivesSceneLoad(holder);
    }
    return state._instance.get();
  }

  // Derived classes that extend it must call this too.
  void onDestroy() override { current().applicationIsQuitting = true; }

  static bool ApplicationIsQuitting() { return current().applicationIsQuitting; }

  // The class's full name, as the log lines show it.
  static std::string typeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
  }

 private:
  // What each T keeps for the life of one runtime.
  struct State {
    engine::Ref<T> _instance;
    bool applicationIsQuitting = false;
  };
  static State& current() { return engine::Runtime::current().slot<State>(); }

  static std::recursive_mutex& lock() {
    static std::recursive_mutex perClassLock;  // created when T is first used
    return perClassLock;
  }
};
