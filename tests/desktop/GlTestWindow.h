#pragma once

#include <memory>
#include <string>

#include "desktop/Window.h"
#include "desktop/render/Renderer.h"

namespace testing_support {

// One real window with a GL context and a renderer for a whole test program; empty
// when there is no display (the tests then skip).
struct GlTestWindow {
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 768;

  static GlTestWindow& shared();
  bool ready() const { return renderer != nullptr; }

  std::unique_ptr<desktop::Window> window;
  std::unique_ptr<desktop::Renderer> renderer;
  std::string error;
};

}  // namespace testing_support
