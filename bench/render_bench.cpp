// Time of the renderer per frame at 1280x768 (or the size SKARVEL_BENCH_SIZE=WxH gives). Two scenes: a run's worth of
// cars in view (40 of the game's car templates, the fourteen kinds in turn, on real road pieces of four types, by day),
// and a race as the game builds it by day and by night (street lights, head and tail lights, the opponent, traffic),
// played a few seconds by the autopilot and then held still. Needs a display (run under xvfb-run); without one the
// benchmarks report an error and skip. On Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE=1) the GPU's work runs on
// the CPU too; GALLIUM_NOOP=1 leaves only the renderer's own work (walking the world, grouping, uploading, issuing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/autopilot/Autopilot.h"
#include "content/Scenes.h"
#include "content/vehicles/PlayerCarTemplates.h"
#include "content/world/RoadData.h"
#include "content/world/RoadPieceTemplates.h"
#include "desktop/Window.h"
#include "desktop/render/Renderer.h"
#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"

namespace {

using engine::vec3;

struct Size {
  int width = 1280, height = 768;
};
const Size& benchSize() {
  static const Size size = [] {
    Size read;
    if (const char* asked = std::getenv("SKARVEL_BENCH_SIZE")) {
      int width = 0, height = 0;
      if (std::sscanf(asked, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) read = {width, height};
    }
    return read;
  }();
  return size;
}
const int kWidth = benchSize().width;
const int kHeight = benchSize().height;
constexpr int kCars = 40;
constexpr eRoadType kRoadTypes[] = {eRoadType::RoadField, eRoadType::RoadFieldSem, eRoadType::RoadCity,
                                    eRoadType::RoadForest};

engine::Runtime::Options benchOptions(const char* name) {
  engine::Runtime::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / name).string();
  options.headless = true;
  options.offline = true;
  return options;
}

// Road pieces one after the other, cars in four lanes ahead of a camera behind the
// first one looking down the road, a sun and fog.
void buildScene() {
  const content::RoadData road = content::loadRoadData();
  engine::Environment& environment = engine::Runtime::current().environment();
  environment.fog = true;
  environment.fogStart = 150;
  environment.fogEnd = 600;
  engine::GameObject& cameraObject = engine::world().createObject("Main Camera");
  cameraObject.transform().setPosition({road.roadWidth / 2, 6, -8});
  cameraObject.transform().lookAt({road.roadWidth / 2, 0, 60});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.farClip = 800;
  engine::GameObject& sun = engine::world().createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<engine::Light>().type = engine::LightType::Directional;

  int piece = 0;
  for (const eRoadType type : kRoadTypes) {
    engine::world().instantiate(*content::roadPieceTemplate(type, 0, road), {0, 0, road.pieceLength * piece++});
  }
  const std::vector<TemplatesList::PlayerCarTemplate> cars = content::playerCarTemplates();
  const float lane = road.roadWidth / static_cast<float>(road.lanes);
  for (int c = 0; c < kCars; ++c) {
    const vec3 at{lane * (0.5f + static_cast<float>(c % road.lanes)), 0,
                  4.0f + 9.0f * static_cast<float>(c / road.lanes)};
    engine::world().instantiate(*cars[static_cast<std::size_t>(c) % cars.size()].car, at);
  }
}

// The one window (and GL context) every scene draws into.
struct Gl {
  std::unique_ptr<desktop::Window> window;
  std::string error;

  static Gl& shared() {
    static Gl gl = [] {
      Gl made;
      desktop::Window::Settings settings;
      settings.width = kWidth;
      settings.height = kHeight;
      settings.vsync = false;
      made.window = desktop::Window::open(settings, &made.error);
      return made;
    }();
    return gl;
  }
};

std::unique_ptr<engine::Runtime> makeRuntime(const char* name) {
  auto runtime = std::make_unique<engine::Runtime>(benchOptions(name));
  runtime->screen().width = kWidth;
  runtime->screen().height = kHeight;
  return runtime;
}

struct Fixture {
  std::unique_ptr<desktop::Renderer> renderer;
  std::unique_ptr<engine::Runtime> runtime;
  std::string error;

  static Fixture& shared() {
    static Fixture f = [] {
      Fixture made;
      Gl& gl = Gl::shared();
      made.error = gl.error;
      if (gl.window) made.renderer = desktop::Renderer::create(&made.error);
      made.runtime = makeRuntime("skarvel-render-bench");
      buildScene();
      return made;
    }();
    return f;
  }
};

// A race as the game opens it, driven by the autopilot past the countdown until the
// opponent and the traffic are out, then held still: every frame draws the same world.
struct RunScene {
  std::unique_ptr<desktop::Renderer> renderer;
  std::unique_ptr<engine::Runtime> runtime;

  void open(bool night, std::string* error) {
    if (Gl::shared().window) renderer = desktop::Renderer::create(error);
    runtime = makeRuntime(night ? "skarvel-render-bench-night" : "skarvel-render-bench-day");
    Configuration::Instance().setGameMode(eGameMode::Race);
    Configuration::Instance().setNightMode(night);
    content::registerScenes();
    runtime->world().loadScene(night ? SceneNames::SceneInGameNight : SceneNames::SceneInGame);
    runtime->world().endFrame();
    Autopilot autopilot;
    for (int frame = 0; frame < kPlayedSeconds * 60; ++frame) {
      autopilot.apply(runtime->input());
      runtime->frame(1.0 / 60.0);
    }
  }

  void draw() const {
    renderer->render(runtime->world(), runtime->environment(), kWidth, kHeight, 1.0f / 60.0f);
    glFinish();
  }

  static constexpr int kPlayedSeconds = 8;
};

// Day first: the runtimes stack, and the night's, made last, goes first.
struct RunScenes {
  RunScene day, night;
  std::string error;

  static RunScenes& shared() {
    static RunScenes scenes = [] {
      RunScenes made;
      made.error = Gl::shared().error;
      made.day.open(false, &made.error);
      made.night.open(true, &made.error);
      return made;
    }();
    return scenes;
  }
  bool ready() const { return day.renderer && night.renderer; }
};

void moveTraffic(engine::Runtime& runtime, int frame) {
  // Traffic moves every frame, as in a run: every instance is rebuilt each frame anyway.
  for (engine::GameObject* car : runtime.world().findAllWithTag("PlayerCar")) {
    car->transform().translate({0, 0, (frame % 2 ? 0.05f : -0.05f)}, engine::Space::World);
  }
}

void renderFrames(benchmark::State& state, bool waitForGpu) {
  Fixture& f = Fixture::shared();
  if (!f.renderer) {
    state.SkipWithError(("no GL window: " + f.error).c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    moveTraffic(*f.runtime, frame++);
    state.ResumeTiming();
    f.renderer->render(f.runtime->world(), f.runtime->environment(), kWidth, kHeight, 1.0f / 60.0f);
    if (waitForGpu) glFinish();
  }
  state.counters["draw_calls"] = f.renderer->stats().drawCalls;
  state.counters["instances"] = static_cast<double>(f.renderer->stats().instances);
  state.counters["gl_errors"] = f.renderer->glErrorCount();
}

// The renderer's own work on the CPU: walking the world, grouping, uploading, issuing.
void BM_RendererFrame(benchmark::State& state) { renderFrames(state, false); }
// The same with the GPU's work waited for (on Mesa's software rasteriser that is CPU too).
void BM_RendererFrameWithGpuFinish(benchmark::State& state) { renderFrames(state, true); }

void BM_FrameCollectionOnly(benchmark::State& state) {
  Fixture& f = Fixture::shared();
  desktop::RenderCollector collector(nullptr);
  desktop::RenderFrame frame;
  for (auto _ : state) {
    collector.collect(f.runtime->world(), f.runtime->environment(), kWidth, kHeight, 1.0f / 60.0f, frame);
    benchmark::DoNotOptimize(frame.instances.data());
  }
  std::size_t batches = 0;
  for (const auto& pass : frame.passes) batches += pass.opaque.size() + pass.transparent.size() + pass.quads.size();
  state.counters["batches"] = static_cast<double>(batches);
  state.counters["instances"] = static_cast<double>(frame.instances.size());
}

void reportStats(benchmark::State& state, const desktop::Renderer& renderer, const char* prefix) {
  const std::string p = prefix;
  state.counters[p + "draw_calls"] = renderer.stats().drawCalls;
  state.counters[p + "instances"] = static_cast<double>(renderer.stats().instances);
  state.counters[p + "gl_errors"] = renderer.glErrorCount();
}

// One frame of the race, GPU work included; argument 0 by day, 1 by night.
void BM_RunFrame(benchmark::State& state) {
  RunScenes& scenes = RunScenes::shared();
  if (!scenes.ready()) {
    state.SkipWithError(("no GL window: " + scenes.error).c_str());
    return;
  }
  const RunScene& scene = state.range(0) ? scenes.night : scenes.day;
  for (auto _ : state) scene.draw();
  reportStats(state, *scene.renderer, "");
}

// CPU time of every thread of the process: on the software rasteriser, the drawing
// threads' work too. Steadier than the wall clock on a shared machine.
double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A day frame and a night frame in turn, each timed: the night's cost over the day's,
// measured side by side so that the machine's load weighs on both alike.
void BM_RunNightOverDay(benchmark::State& state) {
  RunScenes& scenes = RunScenes::shared();
  if (!scenes.ready()) {
    state.SkipWithError(("no GL window: " + scenes.error).c_str());
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration day{}, night{};
  double dayCpu = 0, nightCpu = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuMs();
    scenes.day.draw();
    const Clock::time_point between = Clock::now();
    const double cpuBetween = processCpuMs();
    scenes.night.draw();
    night += Clock::now() - between;
    day += between - start;
    nightCpu += processCpuMs() - cpuBetween;
    dayCpu += cpuBetween - cpuStart;
  }
  const double dayMs = std::chrono::duration<double, std::milli>(day).count();
  const double nightMs = std::chrono::duration<double, std::milli>(night).count();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["day_ms"] = dayMs / frames;
  state.counters["night_ms"] = nightMs / frames;
  state.counters["night_over_day"] = dayMs > 0 ? nightMs / dayMs : 0;
  state.counters["day_cpu_ms"] = dayCpu / frames;
  state.counters["night_cpu_ms"] = nightCpu / frames;
  state.counters["night_over_day_cpu"] = dayCpu > 0 ? nightCpu / dayCpu : 0;
  reportStats(state, *scenes.day.renderer, "day_");
  reportStats(state, *scenes.night.renderer, "night_");
}

BENCHMARK(BM_RunFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunNightOverDay)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RendererFrameWithGpuFinish)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameCollectionOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
