/*
 * Counts free slots under one mutex: take waits on the condition variable until a slot frees, the
 * slots close or patience runs out, and release wakes one waiter.
 */
#include "services/leaderboard_server/WorkerSlots.h"

namespace leaderboard_server {

WorkerSlots::Held WorkerSlots::take(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  if (!freed_.wait_for(lock, patience, [this] { return free_ > 0 || closed_; }) || closed_) return Held(nullptr);
  --free_;
  return Held(this);
}

void WorkerSlots::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  freed_.notify_all();
}

void WorkerSlots::release() {
  {
    std::lock_guard lock(mutex_);
    ++free_;
  }
  freed_.notify_one();
}

}  // namespace leaderboard_server
