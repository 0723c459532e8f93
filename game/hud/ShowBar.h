#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A bonus panel that slides in from the screen edge when shown and out again after
// it has stayed a while.
class ShowBar : public engine::Component {
 public:
  static constexpr float cMaxShowTime = 2.5f;  // seconds in place after arriving

  // Set by the scene: what is seen of the panel, a child of its object. It runs ahead
  // of the slide, whole on the screen for most of it, so that the screen's edge never
  // cuts its words.
  engine::Ref<engine::GameObject> look;

  void update() override;

  // The current position becomes the shown one; the panel moves out to the left or right.
  void init(bool pLeft);
  void show() { _show = true; }

  // Where the look is seen along the slide (0 in, 1 out) when the panel itself is
  // `slid` of the way out.
  static float seenOut(float slid);

 private:
  void placeLook();

  float _time = 0;  // seconds spent at the shown position
  engine::vec3 _showPos{0};
  engine::vec3 _hidePos{0};
  bool _show = false;
};
