/*
 * Keeps a balance of recorded seconds: elapse() adds real time multiplied by the speed,
 * takeFrame() pays for one frame at a time out of it, and pausing or stepping empties it.
 */
#include "app/replay/ReplayPace.h"

void ReplayPace::setSpeed(double speed) { speed_ = speed; }

void ReplayPace::togglePause() {
  paused_ = !paused_;
  owed_ = 0;
}

void ReplayPace::step() {
  paused_ = true;
  stepAsked_ = true;
  owed_ = 0;
}

void ReplayPace::elapse(double realSeconds) {
  if (!paused_ && realSeconds > 0) owed_ += realSeconds * speed_;
}

bool ReplayPace::takeFrame(double recordedSeconds) {
  if (stepAsked_) {
    stepAsked_ = false;
    return true;
  }
  if (paused_ || owed_ < recordedSeconds) return false;
  // The rest carries over to the next draw: at 2x, 10 ms of real time owe 20 ms, which pay for two
  // 7 ms frames and leave 6 ms.
  owed_ -= recordedSeconds;
  return true;
}

std::string ReplayPace::caption() const {
  std::string text = "REPLAY ";
  text += speed_ == 0.5 ? "0.5" : std::to_string(static_cast<int>(speed_));
  text += "x";
  if (paused_) text += " PAUSED";
  return text;
}
