#include "app/hosts/DesktopHost.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "app/hosts/FramePacer.h"
#include "app/hosts/WindowSession.h"
#include "engine/platform/Log.h"
#include "game/common/Configuration.h"

namespace {
// The display's rate when it tells none.
constexpr int kUsualRefreshRate = 60;

// The command line's rate, else the player's setting; none: the display's.
std::optional<int> frameRateAskedFor(const LaunchOptions& options) {
  if (options.fps) return options.fps;
  const int chosen = Configuration::Instance().getFrameRate();
  if (chosen == Configuration::kDisplayFrameRate) return std::nullopt;
  return chosen;
}

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The window's pace for a rate asked for: vsync only for the display's own.
FramePacer paceFor(desktop::Window& window, std::optional<int> asked) {
  window.setVsync(!asked);
  const int refresh = window.refreshRate();
  const int rate = asked.value_or(refresh > 0 ? refresh : kUsualRefreshRate);
  engine::log::info("Window frames: " + (rate > 0 ? std::to_string(rate) + " a second" : std::string("unlimited")) +
                    (asked ? "" : ", with vsync"));
  return FramePacer(rate, !asked && window.vsync());
}
}  // namespace

int runDesktop(engine::Runtime& runtime, const LaunchOptions& options, services::SimulatedAdNetwork* ads,
               InputRecorder* recorder, services::LocalLeaderboardService* leaderboards,
               services::IOnlineBoards* onlineBoards) {
  int code = 0;
  const std::unique_ptr<WindowSession> session =
      WindowSession::open(runtime, options, ads, recorder, leaderboards, &code, onlineBoards);
  if (!session) return code;
  Configuration::Instance().setFrameRateChoosable(true);
  // A screenshot's frames are fixed 1/60 s, drawn as fast as they come.
  if (!options.screenshot.empty()) {
    while (!session->over()) session->frame();
    return session->finish();
  }
  std::optional<int> asked = frameRateAskedFor(options);
  FramePacer pacer = paceFor(session->window(), asked);
  while (!session->over()) {
    session->frame();
    // The options may change the rate at any frame.
    if (const std::optional<int> now = frameRateAskedFor(options); now != asked) {
      asked = now;
      pacer = paceFor(session->window(), asked);
    }
    // A frame not shown is not held back by the display; input ends its wait at once.
    if (!session->frameShown()) {
      session->waitForEvent(1.0 / kUsualRefreshRate);
      continue;
    }
    if (const double wait = pacer.waitAfter(secondsNow()); wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return session->finish();
}
