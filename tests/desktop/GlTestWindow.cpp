#include "tests/desktop/GlTestWindow.h"

#include <cstdlib>

#include "desktop/overlays/NoticeBanner.h"

// g++ says it builds with AddressSanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define SKARVEL_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKARVEL_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef SKARVEL_TEST_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

GlTestWindow& GlTestWindow::shared() {
  static GlTestWindow instance = [] {
    GlTestWindow made;
    if (!std::getenv("DISPLAY")) {
      made.error = "DISPLAY is not set";
      return made;
    }
#ifdef SKARVEL_TEST_ADDRESS_SANITIZER
    // The system's GL driver and bus library keep a few allocations for the life of the
    // process; they are not ours to free.
    __lsan::ScopedDisabler systemLibraries;
#endif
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
