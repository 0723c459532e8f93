/*
 * Sets a transform's horizontal scale from the screen size and remembers that size to skip
 * unchanged frames.
 */
#include "game/common/ScreenScale.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/common/Configuration.h"

void ScreenScale::apply(engine::Transform& transform) {
  const engine::Screen& screen = engine::screen();
  width_ = screen.width;
  height_ = screen.height;
  transform.setLocalScale({Configuration::scaleXFactorFor(width_, height_), 1, 1});
}

void ScreenScale::keepUp(engine::Transform& transform) {
  const engine::Screen& screen = engine::screen();
  // The initial -1 by -1 matches no real screen, so a first keepUp applies even without an earlier
  // apply.
  if (screen.width != width_ || screen.height != height_) apply(transform);
}
