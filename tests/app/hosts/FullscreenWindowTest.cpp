// The game opened full screen fills the whole screen, whatever the screen's size and
// whether a window size is given. CI also runs this on screens larger than the window
// (tests/CMakeLists.txt), where a picture of the window's size leaves most of it black.
#include <SDL.h>
#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdlib>
#include <memory>

#include "app/Program.h"
#include "tests/support/SystemLibraryAllocations.h"
#include "tests/support/TestRuntime.h"

namespace {

struct Png {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, &stbi_image_free};
  // Whether the pixel (origin top-left) is black, as nothing drawn reads back.
  bool black(int x, int y) const {
    const unsigned char* p = rgb.get() + 3 * (static_cast<std::size_t>(y) * width + x);
    return p[0] + p[1] + p[2] == 0;
  }
};

Png readPng(const std::string& path) {
  Png png;
  int channels = 0;
  png.rgb.reset(stbi_load(path.c_str(), &png.width, &png.height, &channels, 3));
  return png;
}

SDL_Rect screenBounds() {
  const testing_support::SystemLibraryAllocations bus;
  SDL_Rect bounds{};
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return bounds;
  SDL_GetDisplayBounds(0, &bounds);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return bounds;
}

TEST(FullscreenWindow, TheFirstFrameCoversTheWholeScreenWithAndWithoutAWindowSize) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the window tests run under Xvfb (xvfb-run -a ctest)";
  const SDL_Rect screen = screenBounds();
  ASSERT_GT(screen.w, 0) << SDL_GetError();
  for (const bool sized : {false, true}) {
    SCOPED_TRACE(sized ? "--size 1280x768" : "no --size");
    testing_support::TempDir dir;
    LaunchOptions options;
    options.scene = "SceneInGame";
    options.offline = true;
    options.dataDir = dir.file("data");
    options.fullscreen = true;
    if (sized) options.size = std::make_pair(1280, 768);
    options.screenshot = dir.file("shot.png");
    options.screenshotAt = 0.5;
    {
      // The headless runs show the program's own leaks; this one opens the GL driver.
      const testing_support::SystemLibraryAllocations glDriver;
      ASSERT_EQ(runProgram(options), 0);
    }

    const Png shot = readPng(options.screenshot);
    ASSERT_TRUE(shot.rgb) << stbi_failure_reason();
    EXPECT_EQ(shot.width, screen.w);
    EXPECT_EQ(shot.height, screen.h);
    // The sky and the road reach every corner.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{shot.width - 3, 2}, std::pair{2, shot.height - 3},
                               std::pair{shot.width - 3, shot.height - 3}}) {
      EXPECT_FALSE(shot.black(x, y)) << "corner " << x << "," << y << " of " << shot.width << "x" << shot.height;
    }
  }
}

}  // namespace
