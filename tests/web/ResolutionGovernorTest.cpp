/*
 * Drives a ResolutionGovernor with simulated frame times in place of a browser and a GPU. run()
 * closes the loop: the governor's scale sets how long the next frame takes, that time goes back
 * into frameDone(), and an Outcome sums up the scales that came of it. A governor keeps its state
 * between calls of run(), so a test can let it settle first and measure afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "web/ResolutionGovernor.h"

namespace {

// A display at 60 a second before a GPU whose frame costs `fullCost` seconds at full
// resolution and less with the pixels drawn (the scale squared).
struct Machine {
  double fullCost;
  // The display's period is the least a frame can take, so a GPU's spare speed never shows in the
  // times. With fullCost 1/30, scale 1 takes 1/30 s, and scales up to about 0.707 take 1/60 s.
  double frame(float scale) const { return std::max(1.0 / 60.0, fullCost * scale * scale); }
};

struct Outcome {
  float lowest = 1, mostUsed = 1;  // the scale most frames were drawn at
  int slowWindows = 0, windows = 0;
};

Outcome run(web::ResolutionGovernor& governor, Machine machine, int frames) {
  Outcome outcome;
  // Floats serve as exact keys here because a try up that fails puts back the saved scale itself,
  // not a recomputed one.
  std::map<float, int> framesAt;
  double window = 0;
  for (int i = 1; i <= frames; ++i) {
    ++framesAt[governor.scale()];
    const double seconds = machine.frame(governor.scale());
    window += seconds;
    governor.frameDone(seconds);
    outcome.lowest = std::min(outcome.lowest, governor.scale());
    // These windows are counted in this run's frames alone; the governor may close its own sooner,
    // after half a second.
    if (i % web::ResolutionGovernor::kWindowFrames == 0) {
      ++outcome.windows;
      if (window / web::ResolutionGovernor::kWindowFrames > 1.0 / 54.0) ++outcome.slowWindows;
      window = 0;
    }
  }
  // Needs at least one frame, or there is no element to read; on a tie the smaller scale wins, as
  // the map is in ascending order.
  outcome.mostUsed = std::max_element(framesAt.begin(), framesAt.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                     })->first;
  return outcome;
}

TEST(ResolutionGovernor, HoldsTheFrameRateWithTheMostPixelsItCan) {
  struct Case {
    const char* what;
    double fullCost;
    float floor;
    float settlesBetween[2];
  };
  constexpr float kFloor = web::ResolutionGovernor::kFloor, kLowest = web::ResolutionGovernor::kLowestFloor;
  const Case cases[] = {
      {"a fast GPU keeps every pixel", 1.0 / 90.0, kFloor, {1.0f, 1.0f}},
      {"at half the rate, about 0.74 of each side", 1.0 / 30.0, kFloor, {0.6f, 0.75f}},
      {"far too slow, the floor", 1.0 / 8.0, kFloor, {kFloor, kFloor}},
      {"a dense phone's floor is lower", 1.0 / 4.0, kLowest, {kLowest, kLowest}},
      {"at a sixth of the rate, about 0.41 of each side", 1.0 / 10.0, kLowest, {0.34f, 0.42f}},
  };
  for (const Case& c : cases) {
    web::ResolutionGovernor governor;
    governor.setFloor(c.floor);
    run(governor, {c.fullCost}, 3000);                           // settling
    const Outcome settled = run(governor, {c.fullCost}, 36000);  // ten minutes
    EXPECT_GE(settled.lowest, c.settlesBetween[0]) << c.what;
    EXPECT_LE(settled.mostUsed, c.settlesBetween[1]) << c.what;
    EXPECT_GE(settled.mostUsed, c.settlesBetween[0]) << c.what;
    // Its tries up cost few slow moments once it has found its level.
    if (c.fullCost * c.floor * c.floor < 1.0 / 54.0) {
      // 36000 frames make 1200 windows, so at most 23 may be slow. Cases too slow even at their
      // floor are left out, since every window of theirs is slow.
      EXPECT_LT(settled.slowWindows * 50, settled.windows) << c.what << ": " << settled.slowWindows << " slow";
    }
  }
}

TEST(ResolutionGovernor, AFarTooSlowPhoneIsHelpedWithinTwoSeconds) {
  // A frame of a tenth of a second at every pixel: frames on time need about 0.41.
  const Machine phone{1.0 / 10.0};
  web::ResolutionGovernor governor;
  governor.setFloor(web::ResolutionGovernor::kLowestFloor);
  double seconds = 0;
  // The steps down are 1, 0.7, 0.49, 0.41: the first two are held to the longest step, the third
  // is the square root of 1/60 over a frame of about 0.024 s.
  while (seconds < 2.0) {
    const double frame = phone.frame(governor.scale());
    seconds += frame;
    governor.frameDone(frame);
  }
  EXPECT_LE(governor.scale(), 0.5f);
  EXPECT_GE(governor.scale(), web::ResolutionGovernor::kLowestFloor);
}

TEST(ResolutionGovernor, TheFloorFollowsTheScreensDensity) {
  const std::pair<double, float> cases[] = {
      {1, web::ResolutionGovernor::kFloor}, {2, 0.5f}, {2.5, 0.4f}, {3, 1.0f / 3.0f}, {4, 1.0f / 3.0f}, {0, 0.5f}};
  for (const auto& [ratio, floor] : cases) EXPECT_FLOAT_EQ(web::ResolutionGovernor::floorFor(ratio), floor) << ratio;

  // A floor raised over the scale lifts it; a fixed scale stays.
  web::ResolutionGovernor adapting;
  adapting.setFloor(web::ResolutionGovernor::kLowestFloor);
  // The first frames take exactly 0.25 s, the longest that still counts as a frame and not a gap.
  run(adapting, {1.0 / 4.0}, 600);
  EXPECT_FLOAT_EQ(adapting.scale(), web::ResolutionGovernor::kLowestFloor);
  adapting.setFloor(web::ResolutionGovernor::kFloor);
  EXPECT_FLOAT_EQ(adapting.scale(), web::ResolutionGovernor::kFloor);
  web::ResolutionGovernor fixed(0.7f);
  fixed.setFloor(web::ResolutionGovernor::kLowestFloor);
  EXPECT_FLOAT_EQ(fixed.scale(), 0.7f);
}

TEST(ResolutionGovernor, AFixedScaleStaysAndGapsAreNotFrames) {
  web::ResolutionGovernor fixed(0.7f);
  EXPECT_FALSE(fixed.adapting());
  EXPECT_FLOAT_EQ(run(fixed, {1.0 / 8.0}, 600).lowest, 0.7f);
  EXPECT_FLOAT_EQ(web::ResolutionGovernor(0.1f).scale(), web::ResolutionGovernor::kFloor);
  EXPECT_FLOAT_EQ(web::ResolutionGovernor(3.0f).scale(), 1.0f);

  web::ResolutionGovernor adapting;
  // Counted as a frame, a single one of these would close a window and step the scale down to 0.7.
  for (int i = 0; i < 600; ++i) adapting.frameDone(5.0);  // a hidden tab's long gaps
  EXPECT_FLOAT_EQ(adapting.scale(), 1.0f);
}

}  // namespace
