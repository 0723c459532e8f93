#include "web/ResolutionGovernor.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {
// Slower than this a window of frames is slow: 54 a second, short of 60 by more than a
// display's own jitter.
constexpr double kSlowFrame = 1.0 / 54.0;
constexpr double kLongestFrame = 0.25;
// A window also closes after this long, so that a slow machine is helped as soon.
constexpr double kWindowSeconds = 0.5;
// A slow window steps down by the share of the pixels that would have been on time (a
// frame's cost goes with its pixels, the scale squared), by no less than kStepDown and
// no more than kLongestStepDown: a phone far too slow reaches its level in a second or
// two, one a little slow does not overshoot.
constexpr double kOnTimeFrame = 1.0 / 60.0;
constexpr float kStepDown = 0.85f;
constexpr float kLongestStepDown = 0.7f;
constexpr float kStepUp = 1.1f;
constexpr int kLongestWait = 120;  // about a minute at 60 a second
}  // namespace

float ResolutionGovernor::floorFor(double devicePixelRatio) {
  if (!(devicePixelRatio > 0)) return kFloor;
  return std::clamp(static_cast<float>(1.0 / devicePixelRatio), kLowestFloor, kFloor);
}

void ResolutionGovernor::setFloor(float floor) {
  floor_ = std::clamp(floor, kLowestFloor, kFloor);
  if (adapting_) scale_ = std::max(scale_, floor_);
}

ResolutionGovernor::ResolutionGovernor(float fixed) : scale_(std::clamp(fixed, kFloor, 1.0f)), adapting_(false) {}

float ResolutionGovernor::frameDone(double seconds) {
  if (!adapting_ || seconds > kLongestFrame || seconds <= 0) return scale_;
  seconds_ += seconds;
  if (++frames_ < kWindowFrames && seconds_ < kWindowSeconds) return scale_;
  const double meanFrame = seconds_ / frames_;
  const bool slow = meanFrame > kSlowFrame;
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
      const auto onTime = static_cast<float>(std::sqrt(kOnTimeFrame / meanFrame));
      scale_ = std::max(floor_, scale_ * std::clamp(onTime, kLongestStepDown, kStepDown));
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
