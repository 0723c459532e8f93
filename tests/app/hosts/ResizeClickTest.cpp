#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Program.h"
#include "app/hosts/WindowSession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "game/common/GuiTouch.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/TestWindow.h"

namespace {

SDL_Event click(Uint32 type, Uint32 window, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = window;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The main menu at 1280x768; then in one frame's events the window halves and the
// player clicks where OPTIONS is at the half size. `scene`: where that leads.
int resizeAndClick(engine::Runtime& runtime, std::string& scene) {
  LaunchOptions window;
  window.size = std::pair{1280, 768};
  int code = 0;
  const std::unique_ptr<WindowSession> session = testing_support::openTestWindow(runtime, window, 10, &code);
  if (!session) return code;
  const engine::GameObject* options = runtime.world().find("btn_options");
  const engine::Camera* camera = GuiTouch::guiCamera();
  if (!options || !camera) return 1;
  // The layout keeps its shape at the same proportions: at half the size, half the place.
  const engine::vec3 at = camera->worldToScreenPoint(options->transform().position());
  const int x = static_cast<int>(at.x / 2), y = static_cast<int>(384 - at.y / 2);
  const Uint32 id = SDL_GetWindowID(session->window().handle());
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.windowID = id;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 640;
  resize.window.data2 = 384;
  testing_support::pushEvent(resize);
  testing_support::pushEvent(click(SDL_MOUSEBUTTONDOWN, id, x, y));
  testing_support::pushEvent(click(SDL_MOUSEBUTTONUP, id, x, y));
  // SDL hears of a window manager's resize as it reads the events: the frame began at
  // the old size, and the next finds the window at the new one.
  session->frame();
  SDL_SetWindowSize(session->window().handle(), 640, 384);
  for (int frame = 0; frame < 2; ++frame) session->frame();
  scene = runtime.world().activeSceneName();
  return session->finish();
}

TEST(ResizeClick, AClickAfterAResizeInTheSameFrameIsMappedWithTheNewSize) {
  const testing_support::OwnDisplay display;
  if (!display.up()) GTEST_SKIP() << "no Xvfb to open the window on";
  testing_support::TempDir dir;
  LaunchOptions options;
  options.scene = "SceneMainMenu";
  options.offline = true;
  options.dataDir = dir.file("data");
  ASSERT_TRUE(engine::files::makeDirectories(options.dataDir));
  std::string scene;
  ASSERT_EQ(runProgram(options, [&](engine::Runtime& r, InputRecorder*) { return resizeAndClick(r, scene); }), 0);
  EXPECT_EQ(scene, "SceneOptions");
}

}  // namespace
