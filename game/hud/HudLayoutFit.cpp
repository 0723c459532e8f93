/*
 * Refits the in-run layout when the component awakes and whenever the drawable size differs from
 * the one last fitted. apply() scales the root first, then converts each element's place on the
 * reference screen to the real one, dividing the root's horizontal stretch back out.
 */
#include "game/hud/HudLayoutFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"
#include "game/common/ScreenPlacement.h"

void HudLayoutFit::awake() { apply(); }

void HudLayoutFit::update() {
  const engine::Screen& screen = engine::screen();
  if (screen.width != width_ || screen.height != height_) apply();
}

void HudLayoutFit::apply() {
  const engine::Screen& screen = engine::screen();
  width_ = screen.width;
  height_ = screen.height;
  const float s = Configuration::Instance().getScaleXFactor();
  // The bonus panels measure their slide once, when the labels start.
  if (slideScale_ == 0) slideScale_ = s;
  screenScale_.apply(transform());
  // The lower limit of 1 keeps a window of zero height from dividing by zero.
  const float halfWidth =
      screenHalfHeight * static_cast<float>(std::max(1, width_)) / static_cast<float>(std::max(1, height_));
  const engine::vec2 referenceHalfSize{screenHalfWidth, screenHalfHeight};
  for (const Element& element : elements) {
    if (!element.object) continue;
    engine::Transform& transform = element.object->transform();
    // Distance from the anchor point, not from the centre: with a half-width of 5, x = 4 anchored
    // at 1 gives -1.
    const engine::vec2 offset = engine::vec2{element.position} - element.anchor * referenceHalfSize;
    const auto [place, shrink] = placeOnScreen(element.anchor, offset, {halfWidth, screenHalfHeight}, screenHalfWidth);
    // Positions and sizes below are on the screen; the root's scale stretches x by s.
    transform.setLocalPosition({place.x / s, place.y, element.position.z});
    switch (element.fit) {
      case Fit::Place:
        transform.setLocalScale({shrink * element.scale.x / s, shrink * element.scale.y, element.scale.z});
        break;
      case Fit::Fill:
        // Replaces the anchored position set above, since a filling element is centred.
        transform.setLocalPosition({0, 0, element.position.z});
        transform.setLocalScale({halfWidth / screenHalfWidth * element.scale.x / s, element.scale.y, element.scale.z});
        break;
      case Fit::Panel:
        // The root's s, this scale and the look's slideScale_ multiply to plain shrink, so the
        // look keeps its shape even after a resize has changed s but not slideScale_.
        transform.setLocalScale({shrink / (s * slideScale_), shrink, 1});
        if (element.look) element.look->transform().setLocalScale({slideScale_, 1, 1});
        break;
    }
  }
}
