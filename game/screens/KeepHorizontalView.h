#pragma once

#include "engine/core/Component.h"

// Widens a perspective camera's vertical field of view on narrow (portrait) windows, so
// that what it frames across stays in view: never below `fieldOfView`, and at least
// `horizontalFieldOfView` across.
class KeepHorizontalView : public engine::Component {
 public:
  float fieldOfView = 45;            // degrees, vertical; set by the scene
  float horizontalFieldOfView = 70;  // degrees; set by the scene

  void update() override;

  static float verticalFor(float fieldOfView, float horizontalFieldOfView, float aspect);
};
