// What the window's looks add to a frame at 1280x768, measured side by side with the
// frame without them so that the machine's load weighs on both alike: in a run, the
// reading of the game, the nitro flames, the wider view and the streaks (and with the
// shake, the edge flash and the near-miss mark on too, the costliest frame they make);
// in the menus, the live scene behind the buttons. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/autopilot/Autopilot.h"
#include "app/hosts/RunWatch.h"
#include "content/Scenes.h"
#include "content/screens/MenuScenery.h"
#include "desktop/Window.h"
#include "desktop/overlays/RunEffects.h"
#include "desktop/render/Renderer.h"
#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 768;

struct Gl {
  std::unique_ptr<desktop::Window> window;
  std::unique_ptr<desktop::Renderer> renderer;
  std::string error;

  static Gl& shared() {
    static Gl gl = [] {
      Gl made;
      desktop::Window::Settings settings;
      settings.width = kWidth;
      settings.height = kHeight;
      settings.vsync = false;
      made.window = desktop::Window::open(settings, &made.error);
      if (made.window) made.renderer = desktop::Renderer::create(&made.error);
      return made;
    }();
    return gl;
  }
};

std::unique_ptr<engine::Runtime> openScene(const char* scene, const char* dir) {
  engine::Runtime::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / dir).string();
  options.headless = true;
  options.offline = true;
  auto runtime = std::make_unique<engine::Runtime>(options);
  runtime->screen().width = kWidth;
  runtime->screen().height = kHeight;
  content::registerScenes();
  runtime->world().loadScene(scene);
  runtime->world().endFrame();
  return runtime;
}

double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Times `plain` and `looks` in turn every iteration and reports both and their ratio.
template <class Plain, class Looks>
void sideBySide(benchmark::State& state, Plain plain, Looks looks) {
  using Clock = std::chrono::steady_clock;
  Clock::duration plainTime{}, looksTime{};
  double plainCpu = 0, looksCpu = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuMs();
    plain();
    const Clock::time_point between = Clock::now();
    const double cpuBetween = processCpuMs();
    looks();
    looksTime += Clock::now() - between;
    plainTime += between - start;
    looksCpu += processCpuMs() - cpuBetween;
    plainCpu += cpuBetween - cpuStart;
  }
  const auto frames = static_cast<double>(state.iterations());
  const double plainMs = std::chrono::duration<double, std::milli>(plainTime).count() / frames;
  const double looksMs = std::chrono::duration<double, std::milli>(looksTime).count() / frames;
  state.counters["plain_ms"] = plainMs;
  state.counters["looks_ms"] = looksMs;
  state.counters["looks_over_plain"] = plainMs > 0 ? looksMs / plainMs : 0;
  state.counters["plain_cpu_ms"] = plainCpu / frames;
  state.counters["looks_cpu_ms"] = looksCpu / frames;
}

// A run by day, driven by the autopilot past the countdown, then held still; with
// argument 1 a hit and a near miss every half second as well as nitro at full speed.
void BM_RunFrameWithLooks(benchmark::State& state) {
  Gl& gl = Gl::shared();
  if (!gl.renderer) {
    state.SkipWithError(("no GL window: " + gl.error).c_str());
    return;
  }
  static const std::unique_ptr<engine::Runtime> runtime = [] {
    auto made = openScene(SceneNames::SceneInGame, "skarvel-looks-bench-run");
    Autopilot autopilot;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      autopilot.apply(made->input());
      made->frame(1.0 / 60.0);
    }
    return made;
  }();
  desktop::Renderer& renderer = *gl.renderer;
  RunWatch watch;
  desktop::RunEffects effects;
  int frame = 0;
  sideBySide(
      state,
      [&] {
        renderer.render(runtime->world(), runtime->environment(), kWidth, kHeight, 1.0f / 60);
        glFinish();
      },
      [&] {
        desktop::RunSignals signals = watch.read();
        signals.driving = true;
        signals.kph = 300;
        signals.nitro = true;
        if (state.range(0) && frame++ % 30 == 0) {
          signals.impact = 1;
          signals.nearMiss = 1;
        }
        effects.advance(signals, 1.0f / 60);
        renderer.render(runtime->world(), runtime->environment(), kWidth, kHeight, 1.0f / 60, nullptr, &effects.view());
        renderer.drawOverlay(effects.overlay(renderer.font(), kWidth, kHeight), kWidth, kHeight);
        glFinish();
      });
}

// The main menu over its live scene, against the menu alone (as it was: flat).
void BM_MenuFrameWithScenery(benchmark::State& state) {
  Gl& gl = Gl::shared();
  if (!gl.renderer) {
    state.SkipWithError(("no GL window: " + gl.error).c_str());
    return;
  }
  static const std::unique_ptr<engine::Runtime> runtime = [] {
    auto made = openScene(SceneNames::SceneMainMenu, "skarvel-looks-bench-menu");
    made->frame(1.0 / 60.0);
    return made;
  }();
  desktop::Renderer& renderer = *gl.renderer;
  content::MenuScenery scenery(content::MenuScenery::current());
  sideBySide(
      state,
      [&] {
        renderer.render(runtime->world(), runtime->environment(), kWidth, kHeight, 1.0f / 60);
        glFinish();
      },
      [&] {
        scenery.advance(1.0f / 60);
        scenery.fitScreen(kWidth, kHeight);
        renderer.renderScenery(scenery.world(), scenery.environment(), kWidth, kHeight, 0);
        renderer.render(runtime->world(), runtime->environment(), kWidth, kHeight, 1.0f / 60);
        glFinish();
      });
}

}  // namespace

BENCHMARK(BM_RunFrameWithLooks)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuFrameWithScenery)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
