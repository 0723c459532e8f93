/*
 * Passes a component's requests on: delayed calls to the scheduler and tasks to the task runner of
 * the current Runtime, enabled changes to the owner's world. Starting work needs a current
 * Runtime; cancelling, stopping and asking do without one, and then do nothing or answer false.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && alive(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_ || !alive()) return;
  // Stored before the world is told, so that whatever enabledChanged() calls already reads the new
  // value.
  enabled_ = enabled;
  owner_->world().enabledChanged(*this);
}

void Component::invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  // The negative interval marks a call that does not repeat.
  Runtime::current().scheduler().schedule(*this, name, delaySeconds, -1.0f, std::move(call));
}

void Component::invokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds,
                                std::function<void()> call) {
  Runtime::current().scheduler().schedule(*this, name, delaySeconds, intervalSeconds, std::move(call));
}

void Component::cancelInvoke(const std::string& name) {
  if (Runtime* runtime = Runtime::currentOrNull()) runtime->scheduler().cancel(*this, &name);
}

void Component::cancelInvoke() {
  // With no name given, the cancel covers this component's calls whatever they are called.
  if (Runtime* runtime = Runtime::currentOrNull()) runtime->scheduler().cancel(*this, nullptr);
}

bool Component::isInvoking(const std::string& name) const {
  Runtime* runtime = Runtime::currentOrNull();
  return runtime && runtime->scheduler().isScheduled(*this, name);
}

std::uint64_t Component::startTask(Task task) { return Runtime::current().tasks().start(*this, std::move(task)); }

void Component::stopTask(std::uint64_t id) {
  if (Runtime* runtime = Runtime::currentOrNull()) runtime->tasks().stop(id);
}

void Component::stopAllTasks() {
  if (Runtime* runtime = Runtime::currentOrNull()) runtime->tasks().stopOwnedBy(*this);
}

}  // namespace engine
