/*
 * Collects work from any thread under a mutex and runs it in posting order on the thread that
 * calls runPending.
 */
#include "engine/platform/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadQueue::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch frees the lock before the work runs, so work may itself call post
    // without deadlock.
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
}

std::size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
