// The frame loop's own cost: 1500 components whose update does nothing, one headless
// frame of 1/60 s per iteration (one physics step on an empty simulation included).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"

namespace {

class Idle : public engine::Component {
 public:
  void update() override {}
};

std::string temporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
}

void BM_Frame1500IdleUpdates(benchmark::State& state) {
  const std::string dataDir = temporaryDirectory();
  {
    engine::Runtime::Options options;
    options.dataDir = dataDir;
    options.offline = true;
    engine::Runtime runtime(options);
    // 300 objects with five components each, as a scene's scripts spread out.
    for (int i = 0; i < 300; ++i) {
      engine::GameObject& object = runtime.world().createObject("Object");
      for (int c = 0; c < 5; ++c) object.addComponent<Idle>();
    }
    runtime.frame(1.0 / 60.0);  // their start hooks
    for (auto _ : state) runtime.frame(1.0 / 60.0);
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_Frame1500IdleUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
