#include "app/hosts/ReplayViewer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramSession.h"
#include "app/cli/RunLimit.h"
#include "app/hosts/FramePacer.h"
#include "app/hosts/WindowSession.h"
#include "app/replay/ReplayPace.h"
#include "app/replay/ReplaySession.h"
#include "app/summary/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "services/DesktopServices.h"
#include "services/LocalLeaderboardService.h"

namespace {

constexpr int kUsualRefreshRate = 60;
constexpr const char* kKeys = "SPACE PAUSE   RIGHT STEP   1-4 SPEED   C CAMERA   ESC STOP";

// The viewer's own viewpoints, C from one to the next: the game's camera, then
// further back and higher. They move the picture only, never the game's camera (the
// traffic is cleared behind it).
struct Viewpoint {
  engine::vec3 eye;
  float extraFieldOfView;
};
constexpr Viewpoint kViewpoints[] = {{{0, 0, 0}, 0}, {{0, 2.5f, -6}, 6}, {{0, 9, -12}, 12}};

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The window as large as the recorded game's screen, unless the command line says.
LaunchOptions windowOptions(const LaunchOptions& given, const Recording& recording) {
  LaunchOptions options = given;
  if (options.size || recording.frames.empty()) return options;
  for (const ReplayEvent& event : recording.frames.front().before) {
    if (event.kind == ReplayEvent::Kind::Screen) options.size = std::make_pair(event.width, event.height);
  }
  return options;
}

// The summary's figures, as the end of the replay shows them: whole points and coins,
// the distance in kilometres as the run's screen counts it.
std::vector<std::string> endFigures(const RunFacts& facts) {
  const nlohmann::ordered_json summary = runSummary(facts);
  std::vector<std::string> figures{"REPLAY OVER"};
  const auto figure = [&](const char* key, const char* format, double scale) {
    if (!summary.contains(key) || !summary[key].is_number()) return;
    char text[64];
    std::snprintf(text, sizeof text, format, summary[key].get<double>() * scale);
    figures.emplace_back(text);
  };
  figure("score", "SCORE %.0f", 1);
  figure("distance", "DISTANCE %.2f KM", 0.001);
  figure("coins", "COINS %.0f", 1);
  figures.emplace_back("ESC TO CLOSE");
  return figures;
}

struct Keys {
  bool stop = false;
  bool fullscreen = false;
  bool nextViewpoint = false;
};

// The viewer's keys act on the pace alone; nothing reaches the game's input.
Keys readKeys(ReplayPace& pace) {
  Keys keys;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) keys.stop = true;
    if (event.type != SDL_KEYDOWN) continue;
    switch (event.key.keysym.sym) {
      case SDLK_ESCAPE: keys.stop = true; break;
      case SDLK_SPACE:
      case SDLK_p:
        if (!event.key.repeat) pace.togglePause();
        break;
      case SDLK_RIGHT:
      case SDLK_PERIOD: pace.step(); break;
      case SDLK_1: pace.setSpeed(ReplayPace::kSpeeds[0]); break;
      case SDLK_2: pace.setSpeed(ReplayPace::kSpeeds[1]); break;
      case SDLK_3: pace.setSpeed(ReplayPace::kSpeeds[2]); break;
      case SDLK_4: pace.setSpeed(ReplayPace::kSpeeds[3]); break;
      case SDLK_c: keys.nextViewpoint = true; break;
      case SDLK_F11:
        if (!event.key.repeat) keys.fullscreen = true;
        break;
      default: break;
    }
  }
  return keys;
}

}  // namespace

std::unique_ptr<ReplayViewer> ReplayViewer::open(ProgramSession& session, int* exitCode) {
  const LaunchOptions options = windowOptions(session.options(), session.replay()->recording());
  std::unique_ptr<ReplayViewer> viewer(new ReplayViewer(session, options));
  services::DesktopServices& services = session.services();
  viewer->window_ = WindowSession::open(session.runtime(), viewer->options_, &services.adNetwork(), nullptr,
                                        &services.leaderboards(), exitCode);
  if (!viewer->window_) return nullptr;
  return viewer;
}

ReplayViewer::ReplayViewer(ProgramSession& session, LaunchOptions options)
    : session_(session), replay_(*session.replay()), options_(std::move(options)), last_(secondsNow()) {}

ReplayViewer::~ReplayViewer() = default;

bool ReplayViewer::limitReached() const {
  engine::Runtime& runtime = session_.runtime();
  return windowRunOver(options_, runtime.time().frameCount(), runtime.time().unscaledTime());
}

void ReplayViewer::frame() {
  WindowSession& window = *window_;
  engine::Runtime& runtime = session_.runtime();
  const Keys keys = readKeys(pace_);
  if (keys.stop) stopped_ = true;
  if (keys.fullscreen) window.window().toggleFullscreen();
  if (keys.nextViewpoint) {
    viewpoint_ = (viewpoint_ + 1) % std::size(kViewpoints);
    window.setViewpoint(kViewpoints[viewpoint_].eye, kViewpoints[viewpoint_].extraFieldOfView);
  }
  if (stopped_) return;
  const double now = secondsNow();
  pace_.elapse(now - last_);
  last_ = now;
  window.setReplayCaption(pace_.caption() + "   " + kKeys, figures_);
  // How many frames run before this picture; only the last of them is drawn.
  const std::vector<ReplayFrame>& frames = replay_.recording().frames;
  int due = 0;
  while (!ended_ && next_ + due < frames.size() && due < ReplayPace::kMostFramesPerDraw &&
         pace_.takeFrame(frames[next_ + due].seconds))
    ++due;
  if (due == ReplayPace::kMostFramesPerDraw) pace_.fellBehind();
  for (int i = 0; i < due; ++i) {
    window.setDrawing(i + 1 == due);
    replay_.playFrame(next_++, runtime, session_.services().adNetwork());
    // As headless: the replay stops with the game, or at the limits asked for, at once.
    if (runtime.application().quitRequested() || limitReached()) {
      stopped_ = true;
      window.setDrawing(true);
      return;
    }
  }
  window.setDrawing(true);
  // The recording's own end waits for the player, showing how the run ended.
  if (!ended_ && next_ == frames.size()) {
    ended_ = true;
    figures_ = endFigures(session_.facts());
    window.setReplayCaption(pace_.caption() + "   " + kKeys, figures_);
  }
  window.setMuted(pace_.paused() || ended_);
  if (due > 0) {
    window.window().swap();
  } else {
    window.redraw();
  }
}

bool ReplayViewer::over() const { return stopped_ || window_->over(); }

int ReplayViewer::finish() { return window_->finish(); }

int runReplayViewer(ProgramSession& session) {
  int code = 0;
  const std::unique_ptr<ReplayViewer> viewer = ReplayViewer::open(session, &code);
  if (!viewer) return code;
  desktop::Window& window = viewer->window().window();
  const int refresh = window.refreshRate();
  FramePacer pacer(refresh > 0 ? refresh : kUsualRefreshRate, window.vsync());
  while (!viewer->over()) {
    viewer->frame();
    if (const double wait = pacer.waitAfter(secondsNow()); wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return viewer->finish();
}
