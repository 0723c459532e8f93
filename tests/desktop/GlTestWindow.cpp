#include "tests/desktop/GlTestWindow.h"

#include <cstdlib>

namespace testing_support {

GlTestWindow& GlTestWindow::shared() {
  static GlTestWindow instance = [] {
    GlTestWindow made;
    if (!std::getenv("DISPLAY")) {
      made.error = "DISPLAY is not set";
      return made;
    }
    desktop::Window::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    made.window = desktop::Window::open(settings, &made.error);
    if (made.window) made.renderer = desktop::Renderer::create(&made.error);
    return made;
  }();
  return instance;
}

}  // namespace testing_support
