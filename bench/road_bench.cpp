// The cost of the road: laying one piece (its whole object tree, built in the frame
// the car enters the piece before it) for each road type, and a frame of a run whose
// race keeps every piece of the 8000-unit race in play.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/world/RoadData.h"
#include "content/world/RoadPieceTemplates.h"
#include "engine/core/Runtime.h"
#include "game/world/TemplatesList.h"

namespace {

engine::Runtime::Options benchOptions() {
  engine::Runtime::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / "skarvel-road-bench").string();
  options.headless = true;
  options.offline = true;
  return options;
}

void LayPiece(benchmark::State& state) {
  engine::Runtime runtime(benchOptions());
  const content::RoadData road = content::loadRoadData();
  const auto type = static_cast<eRoadType>(state.range(0));
  const engine::TemplatePtr piece = content::roadPieceTemplate(type, 0, road);
  std::size_t objects = 0;
  for (auto _ : state) {
    engine::GameObject& laid = runtime.world().instantiate(*piece, {0, 0, 0});
    state.PauseTiming();
    objects = runtime.world().objectCount();
    runtime.world().destroy(laid);
    runtime.world().endFrame();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.SetLabel(content::roadTypeNames()[static_cast<std::size_t>(type)].second);
}
BENCHMARK(LayPiece)->DenseRange(0, content::kRoadTypeCount - 1)->Unit(benchmark::kMicrosecond);

// One frame with every piece of a race in play: each piece's destroyer checks its
// limit, and the physics layer carries their colliders.
void FrameWithARacesRoad(benchmark::State& state) {
  engine::Runtime runtime(benchOptions());
  const content::RoadData road = content::loadRoadData();
  const int pieces = static_cast<int>(8000 / road.pieceLength) + 2;
  for (int i = 0; i < pieces; ++i) {
    const auto type = static_cast<eRoadType>(i % content::kRoadTypeCount);
    runtime.world().instantiate(*content::roadPieceTemplate(type, 0, road), {0, 0, road.pieceLength * i});
  }
  for (auto _ : state) runtime.frame(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(runtime.world().objectCount());
}
BENCHMARK(FrameWithARacesRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
