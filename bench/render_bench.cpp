// CPU time of the renderer per frame at 1280x720 with a run's worth of cars in view:
// 40 of the game's car templates (the fourteen kinds in turn) on real road pieces of
// four types, by day. Needs a display (run under xvfb-run); without one the benchmarks
// report an error and skip. On Mesa's software rasteriser the GPU's work runs on the
// CPU too; GALLIUM_NOOP=1 leaves only the renderer's own work (walking the world,
// grouping, uploading, issuing the draws).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "content/vehicles/PlayerCarTemplates.h"
#include "content/world/RoadData.h"
#include "content/world/RoadPieceTemplates.h"
#include "desktop/Renderer.h"
#include "desktop/Window.h"
#include "engine/core/Runtime.h"

namespace {

using engine::vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCars = 40;
constexpr eRoadType kRoadTypes[] = {eRoadType::RoadField, eRoadType::RoadFieldSem, eRoadType::RoadCity,
                                    eRoadType::RoadForest};

engine::Runtime::Options benchOptions() {
  engine::Runtime::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / "skarvel-render-bench").string();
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
    const vec3 at{lane * (0.5f + static_cast<float>(c % road.lanes)), 0, 4.0f + 9.0f * static_cast<float>(c / road.lanes)};
    engine::world().instantiate(*cars[static_cast<std::size_t>(c) % cars.size()].car, at);
  }
}

struct Fixture {
  std::unique_ptr<desktop::Window> window;
  std::unique_ptr<desktop::Renderer> renderer;
  std::unique_ptr<engine::Runtime> runtime;
  std::string error;

  static Fixture& shared() {
    static Fixture f = [] {
      Fixture made;
      desktop::Window::Settings settings;
      settings.width = kWidth;
      settings.height = kHeight;
      settings.vsync = false;
      made.window = desktop::Window::open(settings, &made.error);
      if (made.window) made.renderer = desktop::Renderer::create(&made.error);
      made.runtime = std::make_unique<engine::Runtime>(benchOptions());
      made.runtime->screen().width = kWidth;
      made.runtime->screen().height = kHeight;
      buildScene();
      return made;
    }();
    return f;
  }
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

BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RendererFrameWithGpuFinish)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameCollectionOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
