#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Time;

// What a suspended task waits for before the task runner resumes it.
struct TaskWait {
  enum class Kind { None, Frame, ScaledUntil, RealUntil, Condition };
  Kind kind = Kind::None;
  std::uint64_t frame = 0;  // resume at or after this frame number
  double until = 0;
  std::function<bool()> condition;
};

// A resumable task: a coroutine that co_awaits nextFrame(), waitSeconds(s),
// waitRealSeconds(s), waitUntil(f), waitWhile(f) or another Task. Start it with
// Component::startTask; it runs at once up to its first wait.
class Task {
 public:
  struct promise_type {
    TaskWait wait;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a task inside another: the inner one is started on the same owner and
  // the outer one resumes when it has finished.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter nextFrame();
detail::WaitAwaiter waitSeconds(float scaledSeconds);
detail::WaitAwaiter waitRealSeconds(float realSeconds);
detail::WaitAwaiter waitUntil(std::function<bool()> condition);
detail::WaitAwaiter waitWhile(std::function<bool()> condition);

struct Task::Awaiter {
  std::shared_ptr<bool> innerDone;
  Task inner;
  bool await_ready() const noexcept { return inner.done(); }
  void await_suspend(Task::Handle outer);
  void await_resume() const noexcept {}
};

// Steps every running task once per frame, after its wait is over. A task ends with
// its owner (destroyed, or its object deactivated) and is never resumed after that.
class TaskRunner {
 public:
  explicit TaskRunner(const Time& time) : time_(time) {}
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  std::uint64_t start(Component& owner, Task task, std::shared_ptr<bool> doneFlag = nullptr);
  void stop(std::uint64_t id);
  void stopOwnedBy(const Component& owner);
  bool running(std::uint64_t id) const;
  std::size_t runningCount() const;

  void runDue();

  // The owner of the task being resumed (for nested tasks).
  Component* currentOwner() const { return currentOwner_; }

 private:
  struct Running {
    std::uint64_t id;
    const Component* ownerKey;
    Ref<Component> owner;
    Task::Handle handle;
    std::shared_ptr<bool> doneFlag;
    bool stopped = false;
  };
  bool due(const TaskWait& wait) const;
  // Resumes once; false when the task has finished.
  bool resume(Running& task);
  void finish(Running& task);
  void collect();

  const Time& time_;
  std::vector<Running> tasks_;
  std::uint64_t nextId_ = 1;
  Component* currentOwner_ = nullptr;
  int resumeDepth_ = 0;
};

}  // namespace engine
