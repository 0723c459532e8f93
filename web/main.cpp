// The game in a browser page: the same program as on the desktop, its frames driven by
// the browser's animation frames instead of a loop of its own.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlLocator.h"
#include "app/ProgramSession.h"
#include "app/cli/CommandLine.h"
#include "app/cli/GameDataDirectory.h"
#include "app/hosts/ReplayViewer.h"
#include "app/hosts/WindowSession.h"
#include "app/replay/InputRecorder.h"
#include "app/summary/RunSummary.h"
#include "content/data/DataFile.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/market/Store.h"
#include "services/DesktopServices.h"
#include "services/LocalLeaderboardService.h"
#include "services/SimulatedAdNetwork.h"
#include "web/DeviceTilt.h"
#include "web/ResolutionGovernor.h"

namespace {

// Where the bundle's preloaded files are.
constexpr const char* kGameData = "/skarvel/data";
// Every visit's play is recorded here, in memory, for "save replay"; a replay file the
// player opens is written to the other.
constexpr const char* kRecording = "/tmp/skarvel.replay";
constexpr const char* kOpenedReplay = "/tmp/opened.replay";
// The page's memory holds the recording: about five hours of play at 60 frames a second.
constexpr std::uintmax_t kLongestRecording = std::uintmax_t{32} << 20;

struct Page {
  LaunchOptions options;
  std::unique_ptr<ProgramSession> program;
  std::unique_ptr<WindowSession> window;
  std::unique_ptr<ReplayViewer> viewer;  // in the window's place while a replay plays
  std::uint64_t frames = 0;
  web::ResolutionGovernor resolution;
  double lastFrameAt = 0;
};
Page* page = nullptr;  // lives as long as the page

EM_JS(void, mountStorage, (const char* folder), {
  SkarvelStorage.mount(
      UTF8ToString(folder), function() { Module._skarvel_start(); });
});

EM_JS(int, screenAngle, (), {
  if (screen.orientation && typeof screen.orientation.angle == 'number') return screen.orientation.angle;
  return typeof window.orientation == 'number' ? window.orientation : 0;
});

EM_JS(void, reportFirstFrame, (), {
  Module.firstFrameAt = performance.now();
  console.info('skarvel: first frame ' + Math.round(Module.firstFrameAt) + ' ms after the page began loading');
  if (Module.onFirstFrame) Module.onFirstFrame();
});

// The page says so in place of a black canvas; the log has said why.
EM_JS(void, reportGameFailed, (), {
  if (Module.onGameFailed) Module.onGameFailed();
});

EM_JS(void, flushStorage, (), { SkarvelStorage.flush(); });

// The recording so far as a download; the page keeps what it saved, with the state the
// game had then, for anyone who wants to check a replay of it.
EM_JS(void, downloadRecording, (const char* path, const char* stateHash, double frames), {
  var bytes = FS.readFile(UTF8ToString(path));
  var url = URL.createObjectURL(new Blob([bytes], {
    type:
      'text/plain'
  }));
  var link = document.createElement('a');
  link.href = url;
  link.download = 'skarvel-' + new Date().toISOString().slice(0, 19).split(':').join('-').replace('T', '-') + '.replay';
  document.body.appendChild(link);
  link.click();
  link.remove();
  if (Module.savedReplay) URL.revokeObjectURL(Module.savedReplay.url);
  Module.savedReplay = {url : url, bytes : bytes.length, stateHash : UTF8ToString(stateHash), frames : frames};
});

EM_JS(void, reportReplayRefused, (), {
  if (Module.onReplayRefused) Module.onReplayRefused();
});

// The page's setting for the 3-D views' resolution: 0 to adapt, else the share fixed.
EM_JS(double, pageSceneScale, (), { return Module.skarvelSceneScale || 0; });

// The window of the session shown, the game's or the viewer's; none between sessions.
WindowSession* shownWindow() {
  if (!page) return nullptr;
  return page->viewer ? &page->viewer->window() : page->window.get();
}

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* event, void*) {
  // Browsers without the sensor send zeros, never gravity.
  const engine::vec3 reading{event->accelerationIncludingGravityX, event->accelerationIncludingGravityY,
                             event->accelerationIncludingGravityZ};
  if (page && page->window && (reading.x != 0 || reading.y != 0 || reading.z != 0)) {
    page->window->setDeviceTilt(web::tiltFromDeviceMotion(reading, screenAngle()));
  }
  return EM_FALSE;
}

// A hidden tab gets no frames, so the pause reaches the game at once, not in a next
// frame that comes only when the player is back: a run comes back on its pause screen.
void pauseNow(bool paused) {
  if (!page || !page->program) return;
  engine::Runtime& runtime = page->program->runtime();
  runtime.application().setPaused(paused);
  if (paused) runtime.deliverApplicationPause();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  pauseNow(event->hidden);
  return EM_FALSE;
}

// A lost GPU takes every GL object along. The game pauses and the frames draw nothing
// until the browser gives the context back; returning true keeps the browser willing to.
EM_BOOL onContextLost(int, const void*, void*) {
  pauseNow(true);
  if (WindowSession* window = shownWindow()) window->dropGraphics();
  engine::log::warning("Renderer: the WebGL context was lost; waiting for the browser to restore it");
  return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
  WindowSession* window = shownWindow();
  if (!window) return EM_FALSE;
  std::string error;
  if (!window->rebuildGraphics(&error)) {
    engine::log::error("Renderer: the restored WebGL context cannot draw: " + error);
    return EM_FALSE;
  }
  engine::log::info("Renderer: the WebGL context is back; everything it held was made anew");
  // Back from the pause screen is the player's choice, as after a hidden tab.
  if (!EM_ASM_INT({ return document.hidden ? 1 : 0; })) page->program->runtime().application().setPaused(false);
  return EM_FALSE;
}

// Ends the session shown (the game's or a replay's), its progress stored.
int endSession() {
  const int windowCode = page->viewer ? page->viewer->finish() : page->window->finish();
  page->viewer.reset();
  page->window.reset();
  const int code = page->program->finish(windowCode);
  page->program.reset();
  flushStorage();
  return code;
}

// The game, or with `replay` the viewer on that file; false when it cannot start.
bool beginSession(const std::string& replay) {
  LaunchOptions options = page->options;
  if (!replay.empty()) {
    options.record.clear();
    options.replay = replay;
  }
  try {
    int code = 0;
    page->program = ProgramSession::start(options, &code);
    if (!page->program) return false;
    if (!replay.empty()) {
      page->viewer = ReplayViewer::open(*page->program, &code);
    } else {
      services::DesktopServices& services = page->program->services();
      services.adNetwork().settings().autoClose = false;
      page->window =
          WindowSession::open(page->program->runtime(), page->program->options(), &services.adNetwork(),
                              page->program->recorder(), &services.leaderboards(), &code, services.onlineBoards());
      if (InputRecorder* recorder = page->program->recorder()) recorder->limitTo(kLongestRecording);
    }
    if (!page->viewer && !page->window) {
      page->program->finish(code);
      page->program.reset();
      return false;
    }
  } catch (const content::DataFileError& error) {
    engine::log::error(error.what());
    page->program.reset();
    return false;
  }
  return true;
}

void end() {
  emscripten_cancel_main_loop();
  const int code = endSession();
  std::cerr << "skarvel: the game ended (" << code << ")\n";
}

// The replay watched to its end or stopped: the game comes back on its main menu.
void endReplay() {
  endSession();
  std::remove(kOpenedReplay);
  if (!beginSession("")) {
    emscripten_cancel_main_loop();
    reportGameFailed();
  }
}

// Text at 11 CSS pixels (the least a phone at arm's length reads) spans about 13 from
// baseline to baseline in the game's font.
constexpr double kLegibleTextLine = 13;

void frame() {
  WindowSession& window = *shownWindow();
  window.setLegibleText(static_cast<float>(kLegibleTextLine * emscripten_get_device_pixel_ratio()));
  const double now = emscripten_get_now() / 1000.0;
  page->resolution.setFloor(web::ResolutionGovernor::floorFor(emscripten_get_device_pixel_ratio()));
  // A frame that drew nothing tells nothing of what drawing costs.
  if (page->lastFrameAt > 0 && window.frameShown())
    window.setSceneScale(page->resolution.frameDone(now - page->lastFrameAt));
  page->lastFrameAt = now;
  if (page->viewer) {
    page->viewer->frame();
    ++page->frames;
    if (page->viewer->over()) endReplay();
    return;
  }
  window.frame();
  if (++page->frames == 1) reportFirstFrame();
  if (window.over()) end();
}

}  // namespace

extern "C" {

// Called once the stored data is in place.
EMSCRIPTEN_KEEPALIVE void skarvel_start() {
  if (!beginSession("")) {
    reportGameFailed();
    return;
  }
  if (const double fixed = pageSceneScale(); fixed > 0)
    page->resolution = web::ResolutionGovernor(static_cast<float>(fixed));
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onMotion);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, onContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, onContextRestored);
  emscripten_set_main_loop(frame, 0, EM_FALSE);
}

// The page's "save replay": the game's recording up to the last frame, downloaded.
EMSCRIPTEN_KEEPALIVE int skarvel_save_replay() {
  if (!page || !page->program || !page->window || !page->program->recorder()) return 0;
  page->program->recorder()->flush();
  downloadRecording(kRecording, stateHash().c_str(), static_cast<double>(page->program->runtime().time().frameCount()));
  return 1;
}

// The page's "open replay", once it has written the file to kOpenedReplay: the game
// ends as when the page closes, and the viewer plays the file. A file that cannot be
// played is refused with the reason in the log, and the game starts again.
EMSCRIPTEN_KEEPALIVE int skarvel_open_replay() {
  if (!page || !page->program || page->viewer) return 0;
  endSession();
  if (beginSession(kOpenedReplay)) return 1;
  std::remove(kOpenedReplay);
  reportReplayRefused();
  if (!beginSession("")) {
    emscripten_cancel_main_loop();
    reportGameFailed();
  }
  return 0;
}

// The page's button for what Escape does in the viewer.
EMSCRIPTEN_KEEPALIVE void skarvel_stop_replay() {
  if (page && page->viewer) page->viewer->stop();
}

// For the page and its tests: whether a replay plays (1) or has played to its end (2),
// and the game's stateHash now.
EMSCRIPTEN_KEEPALIVE int skarvel_replay_state() {
  if (!page || !page->viewer) return 0;
  return page->viewer->ended() ? 2 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* skarvel_state_hash() {
  static std::string hash;
  hash = page && page->program ? stateHash() : "";
  return hash.c_str();
}

// For the page and its tests: the scene shown, the player's coins, the frames drawn, the
// fingers the game sees down, and where the controls are on the canvas (centres and
// sizes in CSS pixels, from the top left), the close button of a full-screen ad among
// them as "ad_close" while one may be closed.
EMSCRIPTEN_KEEPALIVE const char* skarvel_scene() {
  static std::string name;
  name = page && page->program ? page->program->runtime().world().activeSceneName() : "";
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE double skarvel_coins() {
  const Market::Store* store = Market::Store::Instance();
  return store ? store->Coins() : -1;
}

EMSCRIPTEN_KEEPALIVE double skarvel_frames() { return page ? static_cast<double>(page->frames) : 0; }

// Of those frames, the ones drawn: a still game draws again only when something shows anew.
EMSCRIPTEN_KEEPALIVE double skarvel_frames_shown() {
  const WindowSession* window = shownWindow();
  return window ? static_cast<double>(window->framesShown()) : 0;
}

EMSCRIPTEN_KEEPALIVE double skarvel_scene_scale() { return page ? page->resolution.scale() : 1; }

// Whether the game's world stands still (a pause screen, a lost GPU).
EMSCRIPTEN_KEEPALIVE int skarvel_paused() {
  return page && page->program && page->program->runtime().time().timeScale() == 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int skarvel_touches() {
  if (!page || !page->program) return 0;
  const std::vector<engine::Touch>& touches = page->program->runtime().input().touches();
  return static_cast<int>(std::count_if(touches.begin(), touches.end(), [](const engine::Touch& touch) {
    return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Cancelled;
  }));
}

EMSCRIPTEN_KEEPALIVE const char* skarvel_controls() {
  static std::string listing;
  listing = "[";
  if (page && page->window) {
    const engine::Screen& screen = page->program->runtime().screen();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double scale = screen.width > 0 ? cssWidth / screen.width : 1;
    const auto add = [&](const std::string& name, engine::vec2 centre, engine::vec2 size) {
      if (listing.size() > 1) listing += ",";
      listing += "{\"name\":\"" + name + "\",\"x\":" + std::to_string(centre.x * scale) +
                 ",\"y\":" + std::to_string((screen.height - centre.y) * scale) +
                 ",\"width\":" + std::to_string(size.x * scale) + ",\"height\":" + std::to_string(size.y * scale) + "}";
    };
    const services::SimulatedAdNetwork& ads = page->program->services().adNetwork();
    if (ads.showing() && ads.showing()->canClose) {
      const desktop::FullScreenAdOverlay::Rect close =
          desktop::FullScreenAdOverlay::closeButton(screen.width, screen.height);
      add("ad_close", (close.min + close.max) * 0.5f, close.max - close.min);
    }
    for (const ScreenControl& control : screenControls()) add(control.name, control.centre, control.max - control.min);
  }
  listing += "]";
  return listing.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  // The page turns its address's query into these (?scene=SceneInGame&night).
  const ParsedCommandLine parsed = parseCommandLine(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
    if (*parsed.exitCode != 0) reportGameFailed();
    return *parsed.exitCode;
  }
  if (!useGameDataDirectory(kGameData)) {
    reportGameFailed();
    return 2;
  }
  page = new Page{parsed.options, nullptr, nullptr, nullptr, 0, {}, 0};
  page->options.headless = false;
  if (page->options.record.empty() && page->options.replay.empty()) page->options.record = kRecording;
  page->options.dataDir = engine::Application::resolveDataDirectory(page->options.dataDir);
  mountStorage(page->options.dataDir.c_str());
  return 0;
}
