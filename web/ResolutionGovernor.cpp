#include "web/ResolutionGovernor.h"

#include <algorithm>

namespace web {

namespace {
// Slower than this a window of frames is slow: 54 a second, short of 60 by more than a
// display's own jitter.
constexpr double kSlowFrame = 1.0 / 54.0;
constexpr double kLongestFrame = 0.25;
constexpr float kStepDown = 0.85f;
constexpr float kStepUp = 1.1f;
constexpr int kFirstWait = 4;  // windows on time before the first try up
constexpr int kLongestWait = 64;
}  // namespace

ResolutionGovernor::ResolutionGovernor(float fixed) : scale_(std::clamp(fixed, kFloor, 1.0f)), adapting_(false) {}

float ResolutionGovernor::frameDone(double seconds) {
  if (!adapting_ || seconds > kLongestFrame || seconds <= 0) return scale_;
  seconds_ += seconds;
  if (++frames_ < kWindowFrames) return scale_;
  const bool slow = seconds_ / frames_ > kSlowFrame;
  frames_ = 0;
  seconds_ = 0;
  if (slow) {
    windowsOnTime_ = 0;
    if (trying_) {
      // The step up was one too many: back to where it was, and wait longer.
      trying_ = false;
      windowsBeforeTry_ = std::min(windowsBeforeTry_ * 2, kLongestWait);
      scale_ = beforeTry_;
    } else {
      scale_ = std::max(kFloor, scale_ * kStepDown);
    }
    return scale_;
  }
  trying_ = false;
  if (++windowsOnTime_ >= windowsBeforeTry_ && scale_ < 1.0f) {
    windowsOnTime_ = 0;
    trying_ = true;
    beforeTry_ = scale_;
    scale_ = std::min(1.0f, scale_ * kStepUp);
  }
  return scale_;
}

}  // namespace web
