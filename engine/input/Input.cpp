/*
 * Pointer calls only change per-id records, and beginFrame turns each record into one touch for
 * the frame, so several moves between two frames merge into a single delta. A record lives from
 * its press until the frame that reports it ended or cancelled, and is erased there. The back key
 * passes through a pending flag in the same way, so it reads as down for one frame per press.
 */
#include "engine/input/Input.h"

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

void Input::pointerDown(int id, const vec2& position) {
  auto it = pointers_.find(id);
  // A second press of a pointer still held counts as a move, so the touch goes on without another
  // Began.
  if (it != pointers_.end() && !it->second.released && !it->second.cancelled) {
    it->second.position = position;
    return;
  }
  Pointer pointer;
  pointer.position = position;
  pointer.reported = position;
  pointers_[id] = pointer;
}

void Input::pointerMove(int id, const vec2& position) {
  auto it = pointers_.find(id);
  if (it != pointers_.end()) it->second.position = position;
}

void Input::pointerUp(int id) {
  auto it = pointers_.find(id);
  if (it != pointers_.end()) it->second.released = true;
}

void Input::pointerCancel(int id) {
  auto it = pointers_.find(id);
  // A release that came first wins: the touch still finishes as Ended.
  if (it != pointers_.end() && !it->second.released) it->second.cancelled = true;
}

void Input::cancelAllPointers() {
  for (auto& [id, pointer] : pointers_) {
    if (!pointer.released) pointer.cancelled = true;
  }
}

bool Input::pointerHeld(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && !it->second.released && !it->second.cancelled;
}

void Input::beginFrame() {
  touches_.clear();
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    Pointer& pointer = it->second;
    Touch touch;
    touch.fingerId = it->first;
    touch.position = pointer.position;
    // Measured from the position last reported: reported at x 10, then moved to 14 and to 20
    // before this frame, the delta is 10.
    touch.deltaPosition = pointer.isNew ? vec2{0} : pointer.position - pointer.reported;
    if (pointer.isNew) {
      // A press and release between two frames still shows as a began touch first.
      touch.phase = TouchPhase::Began;
      pointer.isNew = false;
    } else if (pointer.cancelled) {
      // Tested before released, because a pointer cancelled first can still receive its release.
      touch.phase = TouchPhase::Cancelled;
    } else if (pointer.released) {
      touch.phase = TouchPhase::Ended;
    } else if (touch.deltaPosition != vec2{0}) {
      touch.phase = TouchPhase::Moved;
    } else {
      touch.phase = TouchPhase::Stationary;
    }
    pointer.reported = pointer.position;
    touches_.push_back(touch);
    // Depends on the phase reported, not on the flags: a pointer pressed and released between
    // frames stays after its Began and is erased next frame, after its Ended.
    const bool over = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    it = over ? pointers_.erase(it) : std::next(it);
  }
  backKeyDown_ = backPending_;
  backPending_ = false;
}

}  // namespace engine
