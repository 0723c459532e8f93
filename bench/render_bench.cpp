// CPU time of the renderer per frame at 1280x720 with a full traffic pool in view:
// 40 cars of 10 meshes each on 15 road pieces of 30 meshes each. Needs a display
// (run under xvfb-run); without one the benchmarks report an error and skip. On Mesa's
// software rasteriser the GPU's work runs on the CPU too; GALLIUM_NOOP=1 leaves only the
// renderer's own work (walking the world, grouping, uploading, issuing the draws).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "content/meshes/Primitives.h"
#include "desktop/Renderer.h"
#include "desktop/Window.h"
#include "engine/core/Runtime.h"

namespace {

using engine::vec3;
using engine::vec4;
namespace meshes = content::meshes;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCars = 40;
constexpr int kRoadPieces = 15;
constexpr float kPieceLength = 40;

engine::Runtime::Options benchOptions() {
  engine::Runtime::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / "skarvel-render-bench").string();
  options.headless = true;
  options.offline = true;
  return options;
}

void meshObject(const engine::MeshPtr& mesh, const engine::MaterialPtr& material, const vec3& position,
                engine::Transform* parent = nullptr) {
  engine::GameObject& object = engine::world().createObject("Part", parent);
  object.transform().setLocalPosition(position);
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.materials = {material};
}

// The scene: road pieces of three looks (shared meshes within a look), traffic of four
// bodies, one camera behind the first car looking down the road, a sun and fog.
void buildScene() {
  engine::Runtime::current().environment().fog = true;
  engine::GameObject& cameraObject = engine::world().createObject("Main Camera");
  cameraObject.transform().setPosition({10, 14, -12});
  cameraObject.transform().lookAt({10, 0, 120});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.farClip = 800;
  engine::GameObject& sun = engine::world().createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<engine::Light>().type = engine::LightType::Directional;

  const engine::MeshPtr road = meshes::plane({20, kPieceLength}, 4);
  const engine::MeshPtr dash = meshes::box({0.18f, 0.02f, 3});
  const engine::MeshPtr kerb = meshes::box({0.3f, 0.15f, kPieceLength}, 0.03f);
  const engine::MeshPtr field = meshes::plane({60, kPieceLength}, 2);
  const engine::MeshPtr house = meshes::box({8, 6, 9}, 0.2f);
  const engine::MeshPtr roof = meshes::taperedBox({8.4f, 2.5f, 9.4f}, {0.6f, 9.4f});
  const engine::MeshPtr trunk = meshes::cylinder(0.2f, 2, 8);
  const engine::MeshPtr crown = meshes::cone(1.4f, 4, 10);
  const vec4 looks[3] = {{0.28f, 0.5f, 0.2f, 1}, {0.8f, 0.68f, 0.45f, 1}, {0.45f, 0.45f, 0.47f, 1}};
  for (int p = 0; p < kRoadPieces; ++p) {
    engine::GameObject& piece = engine::world().createObject("Road");
    piece.transform().setPosition({0, 0, p * kPieceLength});
    engine::Transform* at = &piece.transform();
    const vec4 ground = looks[p % 3];
    meshObject(road, engine::makeMaterial({0.22f, 0.22f, 0.24f, 1}), {10, 0, kPieceLength / 2}, at);
    meshObject(kerb, engine::makeMaterial({0.9f, 0.9f, 0.9f, 1}), {-0.15f, 0.07f, kPieceLength / 2}, at);
    meshObject(kerb, engine::makeMaterial({0.9f, 0.9f, 0.9f, 1}), {20.15f, 0.07f, kPieceLength / 2}, at);
    meshObject(field, engine::makeMaterial(ground), {-30, -0.02f, kPieceLength / 2}, at);
    meshObject(field, engine::makeMaterial(ground), {50, -0.02f, kPieceLength / 2}, at);
    for (int d = 0; d < 4; ++d) {
      for (float x : {5.0f, 10.0f, 15.0f}) meshObject(dash, engine::makeMaterial({1, 1, 1, 1}), {x, 0.01f, 5.0f + d * 10.0f}, at);
    }
    for (float x : {-12.0f, 32.0f}) {
      meshObject(house, engine::makeMaterial({0.85f, 0.8f, 0.7f, 1}), {x, 3, 10}, at);
      meshObject(roof, engine::makeMaterial({0.6f, 0.2f, 0.15f, 1}), {x, 7.25f, 10}, at);
      meshObject(trunk, engine::makeMaterial({0.4f, 0.3f, 0.2f, 1}), {x, 1, 28}, at);
      meshObject(crown, engine::makeMaterial({0.15f, 0.4f, 0.15f, 1}), {x, 4, 28}, at);
    }
  }

  const engine::MeshPtr bodies[4] = {meshes::box({1.8f, 0.62f, 4.3f}, 0.12f), meshes::box({2.0f, 0.9f, 4.8f}, 0.1f),
                                     meshes::box({1.9f, 0.5f, 4.5f}, 0.15f), meshes::box({2.2f, 1.4f, 6.0f}, 0.08f)};
  const engine::MeshPtr cabin = meshes::taperedBox({1.7f, 0.55f, 2.2f}, {1.4f, 1.5f}, -0.15f);
  const engine::MeshPtr wheel = meshes::wheel(0.36f, 0.28f);
  const engine::MeshPtr lamp = meshes::box({0.36f, 0.14f, 0.05f}, 0.02f);
  for (int c = 0; c < kCars; ++c) {
    engine::GameObject& car = engine::world().createObject("IACar");
    car.transform().setPosition({2.5f + 5.0f * (c % 4), 0, 4.0f + 14.0f * (c / 4) + (c % 3)});
    engine::Transform* at = &car.transform();
    auto paint = engine::makeMaterial({0.2f + 0.02f * c, 0.3f, 0.8f - 0.015f * c, 1});
    paint->setColor("_ReflectColor", vec4{0.1f});
    meshObject(bodies[c % 4], paint, {0, 0.68f, 0}, at);
    meshObject(cabin, engine::makeMaterial({0.08f, 0.1f, 0.14f, 1}), {0, 1.26f, -0.2f}, at);
    for (float x : {-0.9f, 0.9f}) {
      for (float z : {-1.35f, 1.4f}) meshObject(wheel, engine::makeMaterial({1, 1, 1, 1}), {x, 0.36f, z}, at);
    }
    for (float x : {-0.65f, 0.65f}) {
      meshObject(lamp, engine::makeMaterial({0.9f, 0.05f, 0.05f, 1}, engine::Shading::Unlit), {x, 0.8f, -2.16f}, at);
      meshObject(lamp, engine::makeMaterial({1, 0.97f, 0.85f, 1}, engine::Shading::Unlit), {x, 0.76f, 2.16f}, at);
    }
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
  for (engine::GameObject* car : runtime.world().findAllWithTag("Untagged")) {
    if (car->name() == "IACar") car->transform().translate({0, 0, (frame % 2 ? 0.05f : -0.05f)}, engine::Space::World);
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
