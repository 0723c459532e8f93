// The cost of a frame of a headless run driven by the autopilot through the on-screen
// controls, in each mode: the run, the car, the road streaming, the in-run screen's
// input and read-outs, and the autopilot's own look at the road.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot/Autopilot.h"
#include "app/cli/CommandLine.h"
#include "app/cli/StartingScene.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"

namespace {

void AutopilotFrame(benchmark::State& state) {
  static const char* const kModes[] = {"oneway", "twoway", "race"};
  const char* mode = kModes[state.range(0)];
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skarvel-run-bench";
  std::filesystem::remove_all(dir);
  engine::Runtime::Options options;
  options.dataDir = dir.string();
  options.headless = true;
  options.offline = true;
  engine::Runtime runtime(options);
  content::registerScenes();
  runtime.world().loadScene(content::firstSceneName());
  runtime.world().endFrame();
  LaunchOptions launch;
  launch.scene = "SceneInGame";
  launch.mode = mode;
  launch.car = 13;
  runtime.world().loadScene(applyRunChoices(launch).value());
  runtime.world().endFrame();
  Autopilot autopilot;
  for (int i = 0; i < 180; ++i) {  // past the countdown and up to speed
    autopilot.apply(runtime.input());
    runtime.frame(1.0 / 60.0);
  }
  for (auto _ : state) {
    autopilot.apply(runtime.input());
    runtime.frame(1.0 / 60.0);
  }
  state.counters["objects"] = static_cast<double>(runtime.world().objectCount());
  state.SetLabel(mode);
}
BENCHMARK(AutopilotFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
