#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Time;

// Named delayed calls in scaled time, each owned by a component and cancellable by
// name. A call is skipped once its owner is destroyed.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}

  // interval < 0: once; otherwise repeat every interval seconds (at least one frame).
  void schedule(Component& owner, const std::string& name, float delay, float interval, std::function<void()> call);
  // name == nullptr cancels every call of the owner.
  void cancel(const Component& owner, const std::string* name);
  bool isScheduled(const Component& owner, const std::string& name) const;
  std::size_t pendingCount() const;

  // Runs the calls that are due, earliest first; calls scheduled meanwhile wait for
  // the next frame.
  void runDue();

 private:
  struct Entry {
    const Component* ownerKey;
    Ref<Component> owner;
    std::string name;
    double due;
    float interval;
    std::uint64_t order;
    std::function<void()> call;
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
