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

int runReplayViewer(ProgramSession& session) {
  const ReplaySession& replay = *session.replay();
  const std::vector<ReplayFrame>& frames = replay.recording().frames;
  engine::Runtime& runtime = session.runtime();
  services::DesktopServices& services = session.services();
  const LaunchOptions options = windowOptions(session.options(), replay.recording());
  int code = 0;
  const std::unique_ptr<WindowSession> window =
      WindowSession::open(runtime, options, &services.adNetwork(), nullptr, &services.leaderboards(), &code);
  if (!window) return code;
  const int refresh = window->window().refreshRate();
  FramePacer pacer(refresh > 0 ? refresh : kUsualRefreshRate, window->window().vsync());
  ReplayPace pace;
  std::size_t next = 0;
  bool ended = false;
  std::vector<std::string> figures;
  std::size_t viewpoint = 0;
  double last = secondsNow();
  while (!window->over()) {
    const Keys keys = readKeys(pace);
    if (keys.stop) break;
    if (keys.fullscreen) window->window().toggleFullscreen();
    if (keys.nextViewpoint) {
      viewpoint = (viewpoint + 1) % std::size(kViewpoints);
      window->setViewpoint(kViewpoints[viewpoint].eye, kViewpoints[viewpoint].extraFieldOfView);
    }
    const double now = secondsNow();
    pace.elapse(now - last);
    last = now;
    window->setReplayCaption(pace.caption() + "   " + kKeys, figures);
    // How many frames run before this picture; only the last of them is drawn.
    int due = 0;
    while (!ended && next + due < frames.size() && due < ReplayPace::kMostFramesPerDraw &&
           pace.takeFrame(frames[next + due].seconds))
      ++due;
    if (due == ReplayPace::kMostFramesPerDraw) pace.fellBehind();
    for (int i = 0; i < due; ++i) {
      window->setDrawing(i + 1 == due);
      replay.playFrame(next++, runtime, services.adNetwork());
      session.noteScene();
      if (runtime.application().quitRequested() ||
          windowRunOver(options, runtime.time().frameCount(), runtime.time().unscaledTime())) {
        // As headless: the replay stops with the game, or at the limits asked for.
        ended = true;
        break;
      }
    }
    if (!ended && next == frames.size()) ended = true;
    // A limit asked for ends the program there; the recording's own end waits for the player.
    if (ended && windowRunOver(options, runtime.time().frameCount(), runtime.time().unscaledTime())) break;
    if (ended && runtime.application().quitRequested()) break;
    window->setDrawing(true);
    if (ended && figures.empty()) {
      figures = endFigures(session.facts());
      window->setReplayCaption(pace.caption() + "   " + kKeys, figures);
    }
    if (due > 0) {
      window->window().swap();
    } else {
      window->redraw();
    }
    if (const double wait = pacer.waitAfter(secondsNow()); wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return window->finish();
}
