/*
 * After a change, the frame is drawn at once and so are the next three still ones; then one every
 * 0.25 s.
 */
#include "app/hosts/IdleDrawing.h"

bool IdleDrawing::draw(bool still, std::uint64_t shown, double now) {
  const bool changed = woken_ || !still || shown_ != shown;
  woken_ = false;
  // Forgetting the digest while the game moves makes the first still frame count as changed.
  shown_ = still ? std::optional(shown) : std::nullopt;
  if (changed) settleLeft_ = kSettleFrames;
  const bool drawn = changed || settleLeft_ > 0 || !drawnAt_ || now - *drawnAt_ >= kHeartbeat;
  if (!changed && settleLeft_ > 0) --settleLeft_;
  if (drawn) drawnAt_ = now;
  return drawn;
}
