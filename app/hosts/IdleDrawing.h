#pragma once

#include <cstdint>
#include <optional>

// Whether the window draws a frame. A game that stands still (its world paused) shows
// the same picture frame after frame: drawing it again only spends the battery. Such a
// frame is drawn when something that shows may have changed (the player's input, the
// window's events, what the screens over the world show), for a few frames after, so
// that what follows a press is seen, and at a slow heartbeat in any case, so that
// nothing stays stale for long. A game that moves draws every frame.
class IdleDrawing {
 public:
  static constexpr double kHeartbeat = 0.25;  // seconds between the frames of a still picture
  static constexpr int kSettleFrames = 3;     // drawn after a change, for what it leads to

  // Something reached the window this frame: input, a focus, a resize, an exposure.
  void wake() { woken_ = true; }
  // For the frame at `now` seconds: whether it is drawn. `still`: the world stands still;
  // `shown`: a digest of what the window shows besides the world, compared frame to frame.
  bool draw(bool still, std::uint64_t shown, double now);

 private:
  bool woken_ = false;
  int settleLeft_ = 0;
  std::optional<std::uint64_t> shown_;  // as of the last frame seen still
  std::optional<double> drawnAt_;
};
