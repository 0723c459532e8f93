/*
 * Builds the focus frame from four solid bars set a small gap outside the target, with gap and
 * thickness scaled by the height.
 */
#include "desktop/overlays/FocusHighlight.h"

#include <algorithm>

#include "desktop/overlays/ScreenText.h"

namespace desktop {

namespace {
constexpr vec4 kFocusColour{1, 0.85f, 0.2f, 1};
constexpr float kThicknessPerPixelOfHeight = 5.0f / 768.0f;
// Clear of a toggle's lit edge, which hugs its button.
constexpr float kGapPerPixelOfHeight = 7.0f / 768.0f;
}  // namespace

ScreenQuads focusHighlight(const std::optional<FocusFrame>& target, int height) {
  ScreenQuads out;
  if (!target) return out;
  const float h = static_cast<float>(std::max(1, height));
  // At 768 pixels high the frame is 5 thick; below about 307 the minimum of 2 takes over, so that
  // it stays visible.
  const float thick = std::max(2.0f, kThicknessPerPixelOfHeight * h);
  const vec2 min = target->min - vec2{kGapPerPixelOfHeight * h};
  const vec2 max = target->max + vec2{kGapPerPixelOfHeight * h};
  // The lower and upper bars run the full width, corners included, and the side bars fit between
  // them without overlap.
  addScreenRect(out, {min.x - thick, min.y - thick}, {max.x + thick, min.y}, kFocusColour);  // below
  addScreenRect(out, {min.x - thick, max.y}, {max.x + thick, max.y + thick}, kFocusColour);  // above
  addScreenRect(out, {min.x - thick, min.y}, {min.x, max.y}, kFocusColour);                  // left
  addScreenRect(out, {max.x, min.y}, {max.x + thick, max.y}, kFocusColour);                  // right
  return out;
}

}  // namespace desktop
