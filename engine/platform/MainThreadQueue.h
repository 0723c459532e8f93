#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads hand to the main thread. The frame loop runs what was
// posted before the frame began, once per frame, so a result never reaches the game
// in the frame of the call that caused it.
class MainThreadQueue {
 public:
  void post(std::function<void()> work);
  // Runs the work posted so far; work posted meanwhile waits for the next call.
  void runPending();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
