// A headless two-way run with the whole traffic pool on the road and the autopilot
// at the wheel, after half a minute of driving. The whole frame, and the pieces of it
// measured with the whole pool on the road (a spawner laying batches the pool cannot fill): the physics step, the
// traffic cars' ray-cast checks, and their whole frame and step updates. Peak memory and the
// number of objects in the world (which every walk over the world pays for) are counters,
// and so are the allocations a frame makes (every operator new of the program is counted).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/cli/CommandLine.h"
#include "app/cli/StartingScene.h"
#include "content/Scenes.h"
#include "content/traffic/RunTraffic.h"
#include "content/traffic/TrafficData.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/run/Game.h"
#include "game/traffic/IACarController.h"
#include "game/traffic/IACarSpawner.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_allocatedBytes{0};

// Not inlined into the replaced operators: g++ would take their malloc and free for a mismatched pair.
[[gnu::noinline]] void* countedAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  g_allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void release(void* memory) noexcept { std::free(memory); }
}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = countedAllocation(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string temporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
}

double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// The run, opened once and shared by the benchmarks, past its countdown and warmed up.
struct Run {
  // carsPerBatch: the spawner's base batch; enough of them keep the whole pool on the road.
  explicit Run(int carsPerBatch, int warmUpFrames = 60 * 30) : carsPerBatch(carsPerBatch) {
    engine::Runtime::Options options;
    options.dataDir = dataDir;
    options.offline = true;
    options.seed = 7;
    runtime = std::make_unique<engine::Runtime>(options);
    content::registerScenes();
    open();
    for (int f = 0; f < warmUpFrames; ++f) frame();
  }
  void open() {
    LaunchOptions launch;
    launch.scene = "SceneInGame";
    launch.mode = "twoway";
    runtime->world().loadScene(*applyRunChoices(launch));
    runtime->world().endFrame();
    content::addTraffic(runtime->world());
    runtime->world().find("IACarSpawner")->getComponent<IACarSpawner>()->TimeModeOptions.CantidadAutos = carsPerBatch;
    game = runtime->world().find("Game")->getComponent<Game>();
    // Crashes and the clock never end this run: every measured frame is a driving frame.
    game->MaxHealth = 1e9f;
    game->InitialTime = 1e6f;
  }
  ~Run() {
    runtime.reset();
    std::filesystem::remove_all(dataDir);
  }
  void frame() {
    autopilot.apply(runtime->input());
    runtime->frame(kFrame);
  }
  std::vector<IACarController*> activeCars() {
    std::vector<IACarController*> cars;
    for (IACarController* car : runtime->world().findObjectsOfType<IACarController>()) {
      if (car->getIsActive()) cars.push_back(car);
    }
    return cars;
  }

  int carsPerBatch;
  std::string dataDir = temporaryDirectory();
  std::unique_ptr<engine::Runtime> runtime;
  Autopilot autopilot;
  Game* game = nullptr;
};

// The shipped traffic, and a dense one that keeps the pool exhausted.
Run& run(bool dense) {
  static Run shipped(content::loadTrafficData().TimeModeOptions.CantidadAutos);
  static Run full(20);
  return dense ? full : shipped;
}

void runFrames(benchmark::State& state, bool dense) {
  Run& r = run(dense);
  std::vector<double> ms;
  ms.reserve(state.max_iterations);
  int active = 0;
  std::uint64_t allocations = 0, bytes = 0;
  for (auto _ : state) {
    // The pool's count: a walk over the world between frames, which no run makes, would
    // leave the timed frame cold caches.
    active += r.game->getIACarsActive();
    const std::uint64_t allocationsBefore = g_allocations, bytesBefore = g_allocatedBytes;
    const auto begin = std::chrono::steady_clock::now();
    r.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    allocations += g_allocations - allocationsBefore;
    bytes += g_allocatedBytes - bytesBefore;
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["x_real_time"] = 1000.0 * kFrame / median;
  state.counters["mean_active_cars"] = static_cast<double>(active) / static_cast<double>(ms.size());
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(ms.size());
  state.counters["alloc_KB_per_frame"] = static_cast<double>(bytes) / 1024.0 / static_cast<double>(ms.size());
  state.counters["run_state"] = static_cast<double>(r.game->getGameState());
  state.counters["overtakes"] = r.game->getOverTakes();
  state.counters["distance"] = r.game->getDistance();
  state.counters["objects"] = static_cast<double>(r.runtime->world().objectCount());
}
void BM_TwoWayFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_TwoWayFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 120);

void BM_TwoWayFrameFullPool(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_TwoWayFrameFullPool)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60);

// A whole 15-minute run of the shipped traffic (as a headless program plays it, the clock
// and crashes never ending it): its last three minutes' frames over its first three's,
// by the mean and by the median.
void BM_FifteenMinuteRunEndOverStart(benchmark::State& state) {
  constexpr int kThreeMinutes = 60 * 60 * 3;
  constexpr int kFrames = 60 * 60 * 15;
  for (auto _ : state) {
    Run run(content::loadTrafficData().TimeModeOptions.CantidadAutos, /*warmUpFrames=*/0);
    std::vector<double> first, last;
    first.reserve(kThreeMinutes);
    last.reserve(kThreeMinutes);
    for (int f = 0; f < kFrames; ++f) {
      const auto begin = std::chrono::steady_clock::now();
      run.frame();
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
      if (f < kThreeMinutes) first.push_back(us);
      if (f >= kFrames - kThreeMinutes) last.push_back(us);
    }
    const auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
    const auto median = [](std::vector<double> v) {
      std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
      return v[v.size() / 2];
    };
    state.counters["first_mean_us"] = mean(first);
    state.counters["last_mean_us"] = mean(last);
    state.counters["last_over_first_mean"] = mean(last) / mean(first);
    state.counters["last_over_first_median"] = median(last) / median(first);
    state.counters["objects_at_end"] = static_cast<double>(run.runtime->world().objectCount());
    state.counters["distance"] = run.game->getDistance();
  }
}
BENCHMARK(BM_FifteenMinuteRunEndOverStart)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PhysicsStep(benchmark::State& state) {
  Run& r = run(true);
  for (auto _ : state) {
    r.runtime->physics().step(static_cast<float>(kFrame));
    r.runtime->physics().deliverReports();
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_TrafficRayCasts(benchmark::State& state) {
  Run& r = run(true);
  const std::vector<IACarController*> cars = r.activeCars();
  for (auto _ : state) {
    for (IACarController* car : cars) {
      benchmark::DoNotOptimize(car->detectForwardCars());
      benchmark::DoNotOptimize(car->detectCows());
      benchmark::DoNotOptimize(car->detectSideCars());
    }
  }
  state.counters["cars"] = static_cast<double>(cars.size());
}
BENCHMARK(BM_TrafficRayCasts)->Unit(benchmark::kMicrosecond);

void BM_TrafficUpdates(benchmark::State& state) {
  Run& r = run(true);
  const std::vector<IACarController*> cars = r.activeCars();
  for (auto _ : state) {
    for (IACarController* car : cars) {
      car->fixedUpdate();
      car->update();
    }
  }
  state.counters["cars"] = static_cast<double>(cars.size());
}
BENCHMARK(BM_TrafficUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
