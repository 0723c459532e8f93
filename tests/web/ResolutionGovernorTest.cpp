#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "web/ResolutionGovernor.h"

namespace {

// A display at 60 a second before a GPU whose frame costs `fullCost` seconds at full
// resolution and less with the pixels drawn (the scale squared).
struct Machine {
  double fullCost;
  double frame(float scale) const { return std::max(1.0 / 60.0, fullCost * scale * scale); }
};

struct Outcome {
  float lowest = 1, mostUsed = 1;  // the scale most frames were drawn at
  int slowWindows = 0, windows = 0;
};

Outcome run(web::ResolutionGovernor& governor, Machine machine, int frames) {
  Outcome outcome;
  std::map<float, int> framesAt;
  double window = 0;
  for (int i = 1; i <= frames; ++i) {
    ++framesAt[governor.scale()];
    const double seconds = machine.frame(governor.scale());
    window += seconds;
    governor.frameDone(seconds);
    outcome.lowest = std::min(outcome.lowest, governor.scale());
    if (i % web::ResolutionGovernor::kWindowFrames == 0) {
      ++outcome.windows;
      if (window / web::ResolutionGovernor::kWindowFrames > 1.0 / 54.0) ++outcome.slowWindows;
      window = 0;
    }
  }
  outcome.mostUsed = std::max_element(framesAt.begin(), framesAt.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                     })->first;
  return outcome;
}

TEST(ResolutionGovernor, HoldsTheFrameRateWithTheMostPixelsItCan) {
  struct Case {
    const char* what;
    double fullCost;
    float settlesBetween[2];
  };
  const Case cases[] = {
      {"a fast GPU keeps every pixel", 1.0 / 90.0, {1.0f, 1.0f}},
      {"at half the rate, about 0.74 of each side", 1.0 / 30.0, {0.6f, 0.75f}},
      {"far too slow, the floor", 1.0 / 8.0, {web::ResolutionGovernor::kFloor, web::ResolutionGovernor::kFloor}},
  };
  for (const Case& c : cases) {
    web::ResolutionGovernor governor;
    run(governor, {c.fullCost}, 3000);                           // settling
    const Outcome settled = run(governor, {c.fullCost}, 36000);  // ten minutes
    EXPECT_GE(settled.lowest, c.settlesBetween[0]) << c.what;
    EXPECT_LE(settled.mostUsed, c.settlesBetween[1]) << c.what;
    EXPECT_GE(settled.mostUsed, c.settlesBetween[0]) << c.what;
    // Its tries up cost few slow moments once it has found its level.
    if (c.fullCost * web::ResolutionGovernor::kFloor * web::ResolutionGovernor::kFloor < 1.0 / 54.0) {
      EXPECT_LT(settled.slowWindows * 50, settled.windows) << c.what << ": " << settled.slowWindows << " slow";
    }
  }
}

TEST(ResolutionGovernor, AFixedScaleStaysAndGapsAreNotFrames) {
  web::ResolutionGovernor fixed(0.7f);
  EXPECT_FALSE(fixed.adapting());
  EXPECT_FLOAT_EQ(run(fixed, {1.0 / 8.0}, 600).lowest, 0.7f);
  EXPECT_FLOAT_EQ(web::ResolutionGovernor(0.1f).scale(), web::ResolutionGovernor::kFloor);
  EXPECT_FLOAT_EQ(web::ResolutionGovernor(3.0f).scale(), 1.0f);

  web::ResolutionGovernor adapting;
  for (int i = 0; i < 600; ++i) adapting.frameDone(5.0);  // a hidden tab's long gaps
  EXPECT_FLOAT_EQ(adapting.scale(), 1.0f);
}

}  // namespace
