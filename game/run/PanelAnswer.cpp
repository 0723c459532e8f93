/*
 * Collects the fingers that went down after the opening frame and answers when one of them lifts.
 * The first call marks the opening: if that is frame 100, a touch beginning in frame 101 counts.
 */
#include "game/run/PanelAnswer.h"

#include "engine/core/Runtime.h"

bool PanelAnswer::answered() {
  const std::uint64_t frame = engine::time().frameCount();
  if (!opened_) {
    opened_ = true;
    openedFrame_ = frame;
  }
  bool answer = engine::input().backKeyDown() && frame > openedFrame_;
  for (const engine::Touch& touch : engine::input().touches()) {
    if (touch.phase == engine::TouchPhase::Began && frame > openedFrame_) fingers_.insert(touch.fingerId);
    const bool over = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled;
    // A cancelled touch is forgotten without answering; erase returns 0 for a finger that was
    // never recorded.
    if (over && fingers_.erase(touch.fingerId) > 0) answer = answer || touch.phase == engine::TouchPhase::Ended;
  }
  return answer;
}
