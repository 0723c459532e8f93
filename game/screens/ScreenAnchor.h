#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Holds a screen element at a point of the view of the "GUI Camera" (an edge, a
// corner or the middle), whatever the window's shape, and shrinks it evenly when the
// reference screen is wider than the view (a portrait window), so that nothing laid
// out inside the reference screen ever falls outside the window; an element in the
// middle of the view shrinks only as far as its own width needs. The element keeps
// its shape: the horizontal screen scale of its parents is undone on it. Placed again
// whenever the window or the screen scale of its parents changes.
class ScreenAnchor : public engine::Component {
 public:
  // All set by the scene.
  engine::vec2 anchor{0};        // -1 left or bottom edge, 0 middle, +1 right or top edge of the view
  engine::vec2 offset{0};        // from that point, in the units of the reference screen
  float referenceHalfWidth = 1;  // half the width the layout is drawn for

  void start() override;
  void update() override;

  // Places the element now.
  void place();

 private:
  engine::Ref<engine::Camera> _camera;
  engine::vec3 _originalScale{1};
  int _width = -1;
  int _height = -1;
  float _parentScale = 0;
  float _fitHalfWidth = 1;  // what has to fit across the view, in reference units
};
