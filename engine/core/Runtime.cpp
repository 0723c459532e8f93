/*
 * Builds the engine's subsystems, publishes the newest runtime as the current one and drives the
 * subsystems through each frame. The free functions at the end reach them through that current
 * pointer. finish ends a run in a set order: world objects first, then the preferences, so that
 * what objects store while being destroyed is still written, and the slots last.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Preferences.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : options_(std::move(options)), previous_(g_current), random_(options_.seed) {
  g_current = this;
  physics_ = std::make_unique<PhysicsWorld>();
  // The application comes before the preferences because it supplies the directory they are stored
  // in.
  application_ = std::make_unique<Application>(options_.dataDir, options_.offline, options_.headless);
  preferences_ = std::make_unique<Preferences>(application_->persistentDataPath());
  mainThread_ = std::make_unique<MainThreadQueue>();
}

Runtime::~Runtime() {
  // Runs while g_current still points here, so objects being destroyed can call current(). Nested
  // runtimes must end in reverse order of creation, as each puts back the one it replaced.
  finish();
  g_current = previous_;
}

bool Runtime::finish() {
  if (finished_) return *finished_;
  world_.clear();
  finished_ = flushPreferences();
  // Destroyed objects may have asked for their slots once more: clear only now.
  decltype(slots_) ending;
  {
    // Only the swap happens under the lock. The slots die with `ending` when the function returns;
    // a slot destructor that calls slot() would otherwise lock the same mutex twice.
    std::lock_guard guard(slotsLock_);
    ending.swap(slots_);
    slotsByNumber_.clear();
  }
  return *finished_;
}

std::size_t Runtime::nextSlotNumber() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Runtime& Runtime::current() {
  if (!g_current) throw std::logic_error("engine: no Runtime exists");
  return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

Preferences& Runtime::preferences(const std::string& fileName) {
  // The main file's name leads to the main store, so one file never gets two stores that overwrite
  // each other.
  if (fileName == Preferences::kFileName) return *preferences_;
  std::unique_ptr<Preferences>& store = otherPreferences_[fileName];
  if (!store) store = std::make_unique<Preferences>(application_->persistentDataPath(), fileName);
  return *store;
}

bool Runtime::flushPreferences() {
  bool written = preferences_->flush();
  // flush stands left of && so that one failed store does not keep the later ones from being
  // written.
  for (auto& [name, store] : otherPreferences_) written = store->flush() && written;
  return written;
}

void Runtime::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Runtime::deliverApplicationPause() {
  const bool paused = application_->paused();
  if (paused == deliveredPause_) return;
  // Recorded before the callbacks, so a nested call returns at once. A pause and resume that both
  // fall between two calls are not reported.
  deliveredPause_ = paused;
  if (paused) input_.cancelAllPointers();
  // A hook may create or destroy components, so the loop walks a snapshot of Refs and skips those
  // that have died meanwhile.
  std::vector<Ref<Component>> listeners;
  world_.forEachLiveComponent([&](Component& component) { listeners.emplace_back(component); });
  for (auto& listener : listeners) {
    if (Component* component = listener.get()) component->onApplicationPause(paused);
  }
}

void Runtime::frame(double realSeconds) {
  // 1. input
  mainThread_->runPending();
  deliverApplicationPause();
  input_.beginFrame();
  // 2. time
  const int steps = time_.beginFrame(realSeconds);
  // 3. physics
  world_.runPendingStarts();
  // A 1/30 s frame at time scale 1 gives two steps. Between beginFixedStep and endFixedStep, Time
  // reports the step's own time and delta, which the hooks and the collision reports then see.
  for (int i = 0; i < steps; ++i) {
    time_.beginFixedStep();
    world_.runFixedUpdates();
    physics_->step(time_.fixedDeltaTime());
    physics_->deliverReports();
    time_.endFixedStep();
  }
  // 4. starts, then frame updates
  world_.runPendingStarts();
  world_.runUpdates();
  // 5. delayed calls and tasks
  scheduler_.runDue();
  tasks_.runDue();
  // 6. late updates
  world_.runLateUpdates();
  // 7. rendering and sound
  if (present_) present_();
  // 8. destruction, scene load, then what the frame stored goes to disk
  world_.endFrame();
  flushPreferences();
}

PhysicsWorld& physics() { return Runtime::current().physics(); }
Preferences& preferences() { return Runtime::current().preferences(); }
Application& application() { return Runtime::current().application(); }
MainThreadQueue& mainThread() { return Runtime::current().mainThread(); }

}  // namespace engine
