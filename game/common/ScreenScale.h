#pragma once

namespace engine {
class Transform;
}

// Keeps an object's local scale at (screen scale, 1, 1), also after the window
// changes size: call apply when the screen starts and keepUp every frame.
class ScreenScale {
 public:
  void apply(engine::Transform& transform);
  // Applies again only when the screen size differs from the last application.
  void keepUp(engine::Transform& transform);

 private:
  int width_ = -1;
  int height_ = -1;
};
