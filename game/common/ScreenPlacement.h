#pragma once

#include "engine/core/Math.h"

// Where an element of a layout drawn for a reference screen goes in a view of another
// shape: it keeps to its anchor (an edge, a corner or the middle of the view), and it
// and its offset from there shrink evenly when the view is narrower than the reference
// screen, so that nothing laid out inside the reference screen leaves the view. A
// wider view never grows it.
struct ScreenPlacement {
  engine::vec2 position{0};  // from the middle of the view, in view units
  float shrink = 1;          // of the element and of its offset
};

// `anchor`: -1 .. 1 across and up. `offset`: from the anchor, in reference units (one
// view unit each way: the element keeps its shape).
ScreenPlacement placeOnScreen(const engine::vec2& anchor, const engine::vec2& offset, const engine::vec2& viewHalfSize,
                              float referenceHalfWidth);
