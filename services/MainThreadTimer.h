#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace services {

// Runs work on the main thread once a number of unscaled seconds have passed,
// checked once per frame through the main-thread queue. Headless, unscaled time
// moves by the fixed frame, so the same calls give the same frames, run after run.
class MainThreadTimer {
 public:
  MainThreadTimer();
  ~MainThreadTimer();
  MainThreadTimer(const MainThreadTimer&) = delete;
  MainThreadTimer& operator=(const MainThreadTimer&) = delete;

  // Main thread only. A delay of 0 runs at the next frame.
  void schedule(double delaySeconds, std::function<void()> work);
  // Also run `check` every frame until it returns false.
  void everyFrame(std::function<bool()> check);

 private:
  struct State;
  static void tick(const std::weak_ptr<State>& weak);
  void ensureTicking();
  std::shared_ptr<State> state_;
};

}  // namespace services
