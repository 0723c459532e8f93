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
  // As post, but to run after the first `place` pieces of work waiting now (after all
  // of them when fewer wait): a replay puts a recorded result back where it ran.
  void postAt(std::size_t place, std::function<void()> work);
  // Runs the work posted so far; work posted meanwhile waits for the next call.
  void runPending();
  // Inside runPending: how many pieces of its work ran before the one running now.
  std::size_t ranBefore() const { return ranBefore_; }
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::size_t ranBefore_ = 0;  // the main thread's alone
};

}  // namespace engine
