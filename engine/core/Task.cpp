/*
 * Drives coroutines: the wait functions build a TaskWait, co_await stores it in the promise of the
 * suspended task, and TaskRunner::runDue reads it there to decide when to resume. The runner owns
 * each coroutine frame from start until finish destroys it. While a task executes, its entry in
 * tasks_ has an empty handle and a local copy holds the real one. Stopping sets a flag, and the
 * frame is destroyed later, so a task may stop itself.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
const Time& clock() { return Runtime::current().time(); }
}  // namespace

detail::WaitAwaiter nextFrame() {
  TaskWait wait;
  wait.kind = TaskWait::Kind::Frame;
  wait.frame = clock().frameCount() + 1;
  return {std::move(wait)};
}

detail::WaitAwaiter waitSeconds(float scaledSeconds) {
  TaskWait wait;
  wait.kind = TaskWait::Kind::ScaledUntil;
  wait.until = clock().time() + scaledSeconds;
  // The frame number is checked before the time, so even waitSeconds(0) suspends until the next
  // frame.
  wait.frame = clock().frameCount() + 1;
  return {std::move(wait)};
}

detail::WaitAwaiter waitRealSeconds(float realSeconds) {
  TaskWait wait;
  wait.kind = TaskWait::Kind::RealUntil;
  wait.until = clock().unscaledTime() + realSeconds;
  wait.frame = clock().frameCount() + 1;
  return {std::move(wait)};
}

detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  TaskWait wait;
  wait.kind = TaskWait::Kind::Condition;
  wait.condition = std::move(condition);
  wait.frame = clock().frameCount() + 1;
  return {std::move(wait)};
}

detail::WaitAwaiter waitWhile(std::function<bool()> condition) {
  return waitUntil([condition = std::move(condition)] { return !condition(); });
}

Task::Awaiter Task::operator co_await() && { return Awaiter{std::make_shared<bool>(false), std::move(*this)}; }

void Task::Awaiter::await_suspend(Task::Handle outer) {
  TaskRunner& runner = Runtime::current().tasks();
  Component* owner = runner.currentOwner();
  std::shared_ptr<bool> flag = innerDone;
  if (owner) {
    // Runs the inner task up to its first wait before returning here; both sides share the flag,
    // which finish sets when the inner task ends or is stopped.
    runner.start(*owner, std::move(inner), flag);
  } else {
    *flag = true;
  }
  TaskWait wait;
  wait.kind = TaskWait::Kind::Condition;
  wait.condition = [flag] { return *flag; };
  wait.frame = 0;  // the inner task may already be over
  outer.promise().wait = std::move(wait);
}

TaskRunner::~TaskRunner() {
  for (Running& task : tasks_) {
    if (task.handle) task.handle.destroy();
  }
}

std::uint64_t TaskRunner::start(Component& owner, Task task, std::shared_ptr<bool> doneFlag) {
  Task::Handle handle = task.release();
  const std::uint64_t id = nextId_++;
  // An empty task still gets an id and reports itself done, so an outer task awaiting it is not
  // left hanging.
  if (!handle) {
    if (doneFlag) *doneFlag = true;
    return id;
  }
  tasks_.push_back(Running{id, &owner, Ref<Component>(owner), handle, std::move(doneFlag)});
  // Runs up to its first wait now; the vector may grow meanwhile, so work on a copy.
  Running running = tasks_.back();
  tasks_.back().handle = {};
  const bool alive = resume(running);
  // Looked up again by id, since tasks started during the resume may have reallocated the vector.
  auto slot = std::find_if(tasks_.begin(), tasks_.end(), [&](const Running& t) { return t.id == id; });
  if (alive && !running.stopped && slot != tasks_.end() && !slot->stopped) {
    slot->handle = running.handle;
  } else {
    // The slot's handle is already empty, so the frame is destroyed through the local copy; the
    // stopped mark lets collect drop the entry.
    if (slot != tasks_.end()) slot->stopped = true;
    finish(running);
  }
  return id;
}

void TaskRunner::stop(std::uint64_t id) {
  for (Running& task : tasks_) {
    // The frame may be executing right now, so it is destroyed only after control has returned to
    // the runner.
    if (task.id == id) task.stopped = true;
  }
}

void TaskRunner::stopOwnedBy(const Component& owner) {
  for (Running& task : tasks_) {
    if (task.ownerKey == &owner) task.stopped = true;
  }
}

bool TaskRunner::running(std::uint64_t id) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const Running& t) { return t.id == id && !t.stopped; });
}

std::size_t TaskRunner::runningCount() const {
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Running& t) { return !t.stopped; }));
}

bool TaskRunner::due(const TaskWait& wait) const {
  // A condition is not evaluated at all before its frame has come.
  if (time_.frameCount() < wait.frame) return false;
  switch (wait.kind) {
    case TaskWait::Kind::None:
    case TaskWait::Kind::Frame: return true;
    case TaskWait::Kind::ScaledUntil: return time_.time() >= wait.until;
    case TaskWait::Kind::RealUntil: return time_.unscaledTime() >= wait.until;
    case TaskWait::Kind::Condition: return !wait.condition || wait.condition();
  }
  return true;
}

bool TaskRunner::resume(Running& task) {
  // Saved and restored because resumes nest: awaiting an inner task starts it while the outer one
  // is still on the stack, and each must see its own owner.
  Component* previousOwner = currentOwner_;
  currentOwner_ = task.owner.get();
  ++resumeDepth_;
  // Clears the old wait, so the promise holds only what the next co_await stores.
  task.handle.promise().wait = TaskWait{};
  task.handle.resume();
  --resumeDepth_;
  currentOwner_ = previousOwner;
  return !task.handle.done();
}

void TaskRunner::finish(Running& task) {
  // Set for stopped tasks as well as completed ones, so the outer task continues in both cases.
  if (task.doneFlag) *task.doneFlag = true;
  if (task.handle) task.handle.destroy();
  task.handle = {};
}

void TaskRunner::runDue() {
  const std::size_t count = tasks_.size();  // tasks started meanwhile wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    if (tasks_[i].stopped || !tasks_[i].handle) continue;
    // Only marked here; collect destroys the suspended frame at the end of the pass.
    if (!tasks_[i].owner) {
      tasks_[i].stopped = true;
      continue;
    }
    if (!due(tasks_[i].handle.promise().wait)) continue;
    Running running = tasks_[i];
    tasks_[i].handle = {};  // while it runs, nothing else may touch the frame
    const bool alive = resume(running);
    if (alive && !tasks_[i].stopped) {
      tasks_[i].handle = running.handle;
    } else {
      tasks_[i].stopped = true;
      finish(running);
    }
  }
  collect();
}

void TaskRunner::collect() {
  // runDue keeps an index across resume, so no entry may be erased while a task is executing.
  if (resumeDepth_ > 0) return;
  for (Running& task : tasks_) {
    if (task.stopped && task.handle) finish(task);
  }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Running& t) { return t.stopped || !t.handle; }),
               tasks_.end());
}

}  // namespace engine
