#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderers.h"

namespace engine {

class PhysicsWorld;
class Preferences;
class Application;
class MainThreadQueue;

// The host that the game runs in: owns every engine subsystem and runs the frame.
//
// Frame order (Runtime::frame), fixed and tested:
//   1. input: posted main-thread work runs, an application pause or resume is told
//      to every component, then the touches, back key and acceleration of this frame
//      are fixed;
//   2. time: frame time = real elapsed time, capped at Time::kMaximumDeltaTime, times
//      the time scale; unscaled time ignores the scale;
//   3. physics: pending start hooks run, then as many fixed steps of 1/60 s of scaled
//      time as the accumulated scaled time allows (capped per frame); each step runs
//      the physics-step hooks, then the simulation, then the collision and trigger
//      reports collected during the step. A time scale of 0 runs no steps;
//   4. start hooks of new components, then the frame updates;
//   5. delayed calls and resumable tasks that are due;
//   6. late updates;
//   7. rendering and sound (the desktop backends; nothing headless);
//   8. destruction (objects destroyed this frame are freed) and a pending scene load;
//      then preferences set during the frame are written to disk (every store).
//
// State that belongs to one run of the program lives in the runtime: its subsystems,
// and any slot<T>() that game code asks for. Nothing of it survives the runtime, so a
// second runtime in the same process starts as a fresh program would.
class Runtime {
 public:
  struct Options {
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: $XDG_DATA_HOME/skarvel (or ~/.local/share/skarvel)
    bool offline = false;
    bool headless = true;
  };

  explicit Runtime(Options options);
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the game runs in; one at a time.
  static Runtime& current();
  static Runtime* currentOrNull();

  World& world() { return world_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  TaskRunner& tasks() { return tasks_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  Environment& environment() { return environment_; }
  PhysicsWorld& physics() { return *physics_; }
  Preferences& preferences() { return *preferences_; }
  // A store in a file of its own in the data directory, opened on first use and
  // written at the end of each frame like the main one.
  Preferences& preferences(const std::string& fileName);
  // Writes every store that changed; false when one of them could not be written.
  bool flushPreferences();
  Application& application() { return *application_; }
  MainThreadQueue& mainThread() { return *mainThread_; }
  const Options& options() const { return options_; }

  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);

  // Runs one frame of `realSeconds` of real time (headless: always 1/60).
  void frame(double realSeconds);
  // Tells every component now of a change of Application::paused (each frame does at
  // its start): for a host that may get no frame for a long while after the change.
  void deliverApplicationPause();

  // Step 7 of the frame: the desktop's renderer and mixer.
  void setPresenter(std::function<void()> present) { present_ = std::move(present); }

  // Ends the run: every object is destroyed, the preferences are written, and the
  // slots go. False when the preferences could not be saved. The destructor does it
  // when nobody asked; later calls repeat the first answer.
  bool finish();

  // The runtime's one T, made (value-initialised) on first use and destroyed when the
  // runtime finishes, after the objects of its world.
  template <class T>
  T& slot() {
    // A number per type, for the process: asked for every frame, a slot is found by it
    // without hashing the type's name.
    static const std::size_t number = nextSlotNumber();
    std::lock_guard guard(slotsLock_);
    if (number < slotsByNumber_.size() && slotsByNumber_[number]) return *static_cast<T*>(slotsByNumber_[number]);
    std::shared_ptr<void>& held = slots_[std::type_index(typeid(T))];
    if (!held) held = std::make_shared<T>();
    if (number >= slotsByNumber_.size()) slotsByNumber_.resize(number + 1, nullptr);
    slotsByNumber_[number] = held.get();
    return *static_cast<T*>(held.get());
  }

 private:
  Options options_;
  Runtime* previous_ = nullptr;
  // Outlives the tasks and objects below: a worker they own and join as they go may
  // still post its result on the way out.
  std::unique_ptr<MainThreadQueue> mainThread_;
  Time time_;
  World world_;
  Scheduler scheduler_{time_};
  TaskRunner tasks_{time_};
  Random random_;
  Input input_;
  Screen screen_;
  Environment environment_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Preferences> preferences_;
  std::map<std::string, std::unique_ptr<Preferences>> otherPreferences_;
  std::unique_ptr<Application> application_;
  std::function<void()> present_;
  static std::size_t nextSlotNumber();

  std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
  std::vector<void*> slotsByNumber_;  // what slots_ holds, by the number of its type
  std::mutex slotsLock_;
  float masterVolume_ = 1.0f;
  bool deliveredPause_ = false;
  std::optional<bool> finished_;  // the answer of finish()
};

// Short accessors for game code.
inline World& world() { return Runtime::current().world(); }
inline Time& time() { return Runtime::current().time(); }
inline Random& random() { return Runtime::current().random(); }
inline Input& input() { return Runtime::current().input(); }
inline Screen& screen() { return Runtime::current().screen(); }
PhysicsWorld& physics();
Preferences& preferences();
Application& application();
MainThreadQueue& mainThread();

}  // namespace engine
