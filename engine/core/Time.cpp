#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int Time::beginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  ++frameCount_;
  unscaledDeltaTime_ = realSeconds;
  unscaledTime_ += realSeconds;
  deltaTime_ = std::min(realSeconds, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  // A hair of slack so that frames of exactly 1/60 s make exactly one step each.
  constexpr double kSlack = 1e-9;
  int steps = 0;
  while (accumulator_ + kSlack >= kFixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
    accumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame) accumulator_ = std::min(accumulator_, kFixedDeltaTime);
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

void Time::beginFixedStep() {
  fixedTime_ += kFixedDeltaTime;
  inFixedStep_ = true;
}

void Time::endFixedStep() { inFixedStep_ = false; }

}  // namespace engine
