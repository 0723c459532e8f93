/*
 * Keeps work in a vector behind a mutex and runs it in batches, swapped out whole so that running
 * work can itself post without deadlock.
 */
#include "engine/platform/MainThreadQueue.h"

#include <algorithm>

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadQueue::postAt(std::size_t place, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(std::min(place, queue_.size())), std::move(work));
}

void MainThreadQueue::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  // The member is the loop index, so the third piece of work reads 2 from ranBefore().
  for (ranBefore_ = 0; ranBefore_ < batch.size(); ++ranBefore_) batch[ranBefore_]();
  ranBefore_ = 0;
}

std::size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
