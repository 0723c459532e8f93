#include "app/hosts/DesktopHost.h"

#include <SDL.h>

#include <memory>

#include "app/hosts/WindowSession.h"

namespace {
constexpr double kShortestFrame = 1.0 / 144.0;  // the cap when the display does not wait for vsync
}

int runDesktop(engine::Runtime& runtime, const LaunchOptions& options, services::SimulatedAdNetwork* ads,
               InputRecorder* recorder, services::LocalLeaderboardService* leaderboards) {
  int code = 0;
  const std::unique_ptr<WindowSession> session =
      WindowSession::open(runtime, options, ads, recorder, leaderboards, &code);
  if (!session) return code;
  const bool capture = !options.screenshot.empty();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!session->over()) {
    const Uint64 start = SDL_GetPerformanceCounter();
    session->frame();
    if (!capture) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
      if (spent < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
    }
  }
  return session->finish();
}
