#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/Program.h"
#include "app/hosts/IdleDrawing.h"
#include "app/hosts/WindowSession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/TestWindow.h"

namespace {

struct Watched {
  bool paused = false;
  int frames = 0;                  // run on the still pause screen
  std::uint64_t shownStill = 0;    // of them drawn
  double seconds = 0;              // they took
  std::uint64_t shownOnAKey = 0;   // by the one frame a key reached
  std::uint64_t shownResumed = 0;  // of the frames once the game moves again
};

SDL_Event key(Uint32 type, Uint32 window, SDL_Keycode code) {
  SDL_Event event{};
  event.type = type;
  event.key.windowID = window;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = code;
  return event;
}

// A run whose window loses the focus: the pause screen comes up and is left alone, then
// a key moves its focus, then the game is resumed.
int watchPause(engine::Runtime& runtime, Watched& watched) {
  LaunchOptions window;
  window.size = std::pair{640, 384};
  int code = 0;
  const std::unique_ptr<WindowSession> session = testing_support::openTestWindow(runtime, window, 5, &code);
  if (!session) return code;
  const Uint32 id = SDL_GetWindowID(session->window().handle());
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = id;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  testing_support::pushEvent(focus);
  for (int frame = 0; frame < 10; ++frame) session->frame();
  const Game* game = world_lookup::findGame();
  watched.paused = game && game->getGameState() == eGameState::pause;

  const std::uint64_t settled = session->framesShown();
  const auto start = std::chrono::steady_clock::now();
  for (; watched.frames < 60; ++watched.frames) session->frame();
  watched.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  watched.shownStill = session->framesShown() - settled;

  testing_support::pushEvent(key(SDL_KEYDOWN, id, SDLK_DOWN));
  testing_support::pushEvent(key(SDL_KEYUP, id, SDLK_DOWN));
  const std::uint64_t beforeKey = session->framesShown();
  session->frame();
  watched.shownOnAKey = session->framesShown() - beforeKey;

  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  testing_support::pushEvent(focus);
  if (Game* run = world_lookup::findGame()) run->setGameState(eGameState::play);
  const std::uint64_t beforeResume = session->framesShown();
  for (int frame = 0; frame < 20; ++frame) session->frame();
  watched.shownResumed = session->framesShown() - beforeResume;
  return session->finish();
}

TEST(PausedWindow, IsDrawnOnlyAtTheHeartbeatAndAtOnceWhenAKeyArrivesAndEveryFrameOnceResumed) {
  const testing_support::OwnDisplay display;
  if (!display.up()) GTEST_SKIP() << "no Xvfb to open the window on";
  testing_support::TempDir dir;
  LaunchOptions options;
  options.scene = "SceneInGame";
  options.offline = true;
  options.dataDir = dir.file("data");
  ASSERT_TRUE(engine::files::makeDirectories(options.dataDir));
  Watched watched;
  ASSERT_EQ(runProgram(options, [&](engine::Runtime& r, InputRecorder*) { return watchPause(r, watched); }), 0);
  ASSERT_TRUE(watched.paused);
  // However slow the machine, no more than a frame a heartbeat, and the first.
  EXPECT_LE(watched.shownStill, 1 + static_cast<std::uint64_t>(watched.seconds / IdleDrawing::kHeartbeat));
  EXPECT_LT(watched.shownStill, static_cast<std::uint64_t>(watched.frames));
  EXPECT_EQ(watched.shownOnAKey, 1u);
  EXPECT_EQ(watched.shownResumed, 20u);
}

}  // namespace
