/*
 * Recomputes the camera's vertical field of view on every update, so a resized window is followed.
 */
#include "game/screens/KeepHorizontalView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/PortableMath.h"
#include "engine/render/Camera.h"

float KeepHorizontalView::verticalFor(float fieldOfView, float horizontalFieldOfView, float aspect) {
  if (aspect <= 0) return fieldOfView;
  const float halfAcross = glm::radians(horizontalFieldOfView) / 2;
  // With the defaults 45 and 70, an aspect of 0.5 needs about 109 degrees; an aspect of 2 needs
  // about 39 and is raised to 45.
  const float needed = glm::degrees(2 * engine::math::atan(engine::math::tan(halfAcross) / aspect));
  return std::clamp(needed, fieldOfView, 150.0f);
}

void KeepHorizontalView::update() {
  if (auto* camera = getComponent<engine::Camera>()) {
    camera->fieldOfView = verticalFor(fieldOfView, horizontalFieldOfView, camera->aspect());
  }
}
