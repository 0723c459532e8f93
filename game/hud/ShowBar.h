#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A bonus panel that slides in from the screen edge when shown and out again after
// it has stayed a while.
class ShowBar : public engine::Component {
 public:
  static constexpr float cMaxShowTime = 2.5f;  // seconds in place after arriving

  void update() override;

  // The current position becomes the shown one; the panel moves out to the left or right.
  void init(bool pLeft);
  void show() { _show = true; }

 private:
  float _time = 0;  // seconds spent at the shown position
  engine::vec3 _showPos{0};
  engine::vec3 _hidePos{0};
  bool _show = false;
};
