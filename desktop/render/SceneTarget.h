#pragma once

#include "desktop/render/GlApi.h"
#include "desktop/render/GlProgram.h"

namespace desktop {

// The picture of the 3-D views drawn off the window: at fewer pixels than the window
// (a resolution scale), or kept to be shown again while the world stands still. Needs a
// current GL context for its whole life.
class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget();

  // Draws go to the picture from here on, `width` x `height` pixels; false when it cannot
  // be made (draws then go to the window).
  bool bind(int width, int height);
  // Whether it holds a whole picture of that size, drawn since it was last forgotten.
  bool holds(int width, int height) const { return drawn_ && width == width_ && height == height_; }
  void markDrawn() { drawn_ = true; }
  void forget() { drawn_ = false; }
  // Stretches the picture over the window's `width` x `height`, then draws go there;
  // depth testing, blending and culling are left off.
  void showOnWindow(int width, int height);

 private:
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  GLuint emptyArray_ = 0;
  GlProgram stretch_;
  bool stretchBuilt_ = false;
  int width_ = 0, height_ = 0;
  GLint filter_ = 0;  // the picture's, as last set
  bool complete_ = false;
  bool drawn_ = false;
};

}  // namespace desktop
