#pragma once

#include <optional>
#include <vector>

// Holds the window's frames to a rate. When the display's refresh is asked for and
// the swap is seen to wait for it, the display paces and nothing more is done;
// otherwise (vsync off, or a driver that does not honour it) each frame sleeps to its
// deadline, one interval after the last, so that the rate is held on average.
class FramePacer {
 public:
  // `rate` frames a second, 0 for as fast as they come; `displayWaits` when the swap
  // was asked to wait for a display refreshing at `rate`.
  FramePacer(double rate, bool displayWaits);

  // After a frame was shown, at `now` seconds of a steady clock: how long to sleep.
  double waitAfter(double now);

  // The frames seen so far have shown the display waits (for tests and the log).
  bool displayPaces() const { return displayPaces_.value_or(false); }

 private:
  // The swap waits for the display when frames never come much faster than it refreshes.
  void judgeDisplay(double now);

  double interval_;
  bool watchDisplay_;
  std::optional<bool> displayPaces_;  // unknown until enough frames were seen
  std::vector<double> gaps_;          // between frames, while the display is judged
  std::optional<double> lastShown_;
  std::optional<double> next_;  // when the next frame is due to start
};
