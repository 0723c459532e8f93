// The game's transcendental functions (engine/math) against the C library's, reached by
// dlsym past any of the same names in the program.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <vector>

#include "engine/math/PortableMath.h"
#include "tools/PortableMathTable.h"

namespace {

using Unary = float (*)(float);
using Binary = float (*)(float, float);

// The cast checks nothing, so F has to match the named function's real signature. RTLD_NEXT starts
// the search after the object that holds this code.
template <typename F>
F library(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Each call starts its walk from the same 7, so a function's game and library benchmarks are fed
// alike.
std::vector<float> inputs(float low, float high) {
  portable_math_table::Walk walk(7);
  std::vector<float> all(4096);
  for (float& x : all) x = walk.next(low, high);
  return all;
}

// The inputs are made before the timed loop. Handing the sum to DoNotOptimize keeps the calls from
// being dropped as unused.
void runUnary(benchmark::State& state, Unary f, float low, float high) {
  const std::vector<float> xs = inputs(low, high);
  for (auto _ : state) {
    float sum = 0;
    for (float x : xs) sum += f(x);
    benchmark::DoNotOptimize(sum);
  }
  // Counts calls, not passes: 10 iterations over 4096 inputs make 40960 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

void runBinary(benchmark::State& state, Binary f, float lowA, float highA, float lowB, float highB) {
  const std::vector<float> as = inputs(lowA, highA), bs = inputs(lowB, highB);
  for (auto _ : state) {
    float sum = 0;
    // Both vectors have 4096 entries, so one size bounds both indexes.
    for (std::size_t i = 0; i < as.size(); ++i) sum += f(as[i], bs[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(as.size()));
}

// The stringised function name and "f" join into the C library's float name: sin looks up "sinf".
#define SKARVEL_UNARY_BENCH(Name, function, low, high)                                                          \
  void BM_Game##Name(benchmark::State& state) { runUnary(state, engine::math::function, low, high); }           \
  void BM_Library##Name(benchmark::State& state) { runUnary(state, library<Unary>(#function "f"), low, high); } \
  BENCHMARK(BM_Game##Name);                                                                                     \
  BENCHMARK(BM_Library##Name);

// The ranges stay inside each function's domain: tan stops short of pi/2 (about 1.571), asin and
// acos keep to [-1, 1], and log starts above 0.
SKARVEL_UNARY_BENCH(Sin, sin, -10, 10)
SKARVEL_UNARY_BENCH(Cos, cos, -10, 10)
SKARVEL_UNARY_BENCH(Tan, tan, -1.5f, 1.5f)
SKARVEL_UNARY_BENCH(Asin, asin, -1, 1)
SKARVEL_UNARY_BENCH(Acos, acos, -1, 1)
SKARVEL_UNARY_BENCH(Atan, atan, -10, 10)
SKARVEL_UNARY_BENCH(Exp, exp, -10, 10)
SKARVEL_UNARY_BENCH(Log, log, 0.01f, 100)

void BM_GameAtan2(benchmark::State& state) { runBinary(state, engine::math::atan2, -10, 10, -10, 10); }
void BM_LibraryAtan2(benchmark::State& state) { runBinary(state, library<Binary>("atan2f"), -10, 10, -10, 10); }
// A base that is never negative keeps fractional powers real, and the largest result, 2^60 or
// about 1.15e18, fits a float.
void BM_GamePow(benchmark::State& state) { runBinary(state, engine::math::pow, 0, 2, 0, 60); }
void BM_LibraryPow(benchmark::State& state) { runBinary(state, library<Binary>("powf"), 0, 2, 0, 60); }
BENCHMARK(BM_GameAtan2);
BENCHMARK(BM_LibraryAtan2);
BENCHMARK(BM_GamePow);
BENCHMARK(BM_LibraryPow);

}  // namespace
