#include "tests/desktop/GlTestWindow.h"

#include <cstdlib>

#include "desktop/overlays/NoticeBanner.h"
#include "tests/support/SystemLibraryAllocations.h"

namespace testing_support {

GlTestWindow& GlTestWindow::shared() {
  static GlTestWindow instance = [] {
    GlTestWindow made;
    if (!std::getenv("DISPLAY")) {
      made.error = "DISPLAY is not set";
      return made;
    }
    const SystemLibraryAllocations systemLibraries;
    desktop::Window::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    made.window = desktop::Window::open(settings, &made.error);
    if (made.window) made.renderer = desktop::Renderer::create(&made.error);
    // A software driver starts its shader compiler at the first draw; its process-long
    // allocations are made here too.
    if (made.renderer)
      made.renderer->drawOverlay(desktop::noticeBanner(made.renderer->font(), "GL", kWidth, kHeight), kWidth, kHeight);
    return made;
  }();
  return instance;
}

}  // namespace testing_support
