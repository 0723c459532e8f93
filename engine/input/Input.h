#pragma once

#include <map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };
const char* touchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  vec2 position{0};  // pixels, origin at the bottom-left of the screen
  vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

// Screen size in pixels; the backends keep it current.
struct Screen {
  int width = 1280;
  int height = 768;
  float dpi = 96;
};

// The input of one frame. Backends (desktop, headless scripts, the autopilot, tests)
// say what the pointers are doing between frames; beginFrame turns that into touches
// with their phases, fixed for the whole frame.
class Input {
 public:
  // --- what the game reads -------------------------------------------------------
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  // The back key (Escape on the desktop) went down since the previous frame.
  bool backKeyDown() const { return backKeyDown_; }
  // Device acceleration in g: x to the right, y up the screen, z out of it.
  const vec3& acceleration() const { return acceleration_; }
  // Whether the player last pressed with a pointer (a finger, the mouse) rather than a
  // key or a pad: controls drawn for fingers show only then. Backends without keys
  // leave it so.
  bool pointerDriving() const { return pointerDriving_; }

  // --- what backends write ----------------------------------------------------------
  void pointerDown(int id, const vec2& position);
  void pointerMove(int id, const vec2& position);
  void pointerUp(int id);
  void pointerCancel(int id);
  void cancelAllPointers();
  void pressBackKey() { backPending_ = true; }
  void setAcceleration(const vec3& acceleration) { acceleration_ = acceleration; }
  void setPointerDriving(bool driving) { pointerDriving_ = driving; }
  bool pointerHeld(int id) const;

  // --- frame-loop side --------------------------------------------------------------
  void beginFrame();

 private:
  struct Pointer {
    vec2 position{0};
    vec2 reported{0};
    bool isNew = true;
    bool released = false;
    bool cancelled = false;
  };
  std::map<int, Pointer> pointers_;  // ordered by id: the same touch order every run
  std::vector<Touch> touches_;
  bool backPending_ = false;
  bool backKeyDown_ = false;
  vec3 acceleration_{0, 0, -1};
  bool pointerDriving_ = true;
};

}  // namespace engine
