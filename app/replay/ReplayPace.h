#pragma once

#include <array>
#include <string>

// When a replay watched in the window runs its next recorded frame: each frame after
// its own recorded real time, scaled by the speed, so that 1x shows the run as it
// was played and a faster speed runs several frames before one is drawn. Pausing
// stops the frames; a step runs exactly one. Only when frames run is decided here;
// what they are is the recording's alone.
class ReplayPace {
 public:
  static constexpr std::array<double, 4> kSpeeds{0.5, 1, 2, 4};
  // A draw runs at most this many frames: a window that cannot keep up falls behind
  // instead of running ever more frames between its pictures.
  static constexpr int kMostFramesPerDraw = 16;

  double speed() const { return speed_; }
  void setSpeed(double speed);
  bool paused() const { return paused_; }
  void togglePause();
  // One frame now, paused or not; a step pauses.
  void step();

  // Real time that passed since the last draw.
  void elapse(double realSeconds);
  // Whether the next recorded frame, of `recordedSeconds`, runs before this draw.
  bool takeFrame(double recordedSeconds);
  // The draw ran kMostFramesPerDraw frames: what it is behind is given up.
  void fellBehind() { owed_ = 0; }

  // "REPLAY 2x", "REPLAY 0.5x PAUSED".
  std::string caption() const;

 private:
  double speed_ = 1;
  bool paused_ = false;
  bool stepAsked_ = false;
  double owed_ = 0;  // recorded seconds due and not yet run
};
