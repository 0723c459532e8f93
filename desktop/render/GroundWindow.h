#pragma once

#include "desktop/render/RenderFrame.h"

namespace desktop {

// A rectangle of texels, from the bottom left.
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Where on screen a perspective camera can see the ground plane (height 0), in texels
// of a grid of `columns` x `rows` over the screen, `margin` texels wider on each side
// for a filter reading next to it. The view rays run from `eye` to the far plane:
// `middle` through the screen's middle, plus `right` and `up` times the screen position
// (-1 to 1). Ground no nearer than `hiddenFrom` of the way to the far plane is not
// wanted (fog hides it); 1 or more: all of it.
TexelRect groundWindow(const vec3& eye, const vec3& middle, const vec3& right, const vec3& up, float hiddenFrom,
                       int columns, int rows, int margin);

}  // namespace desktop
