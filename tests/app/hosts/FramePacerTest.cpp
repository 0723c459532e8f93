#include <gtest/gtest.h>

#include "app/hosts/FramePacer.h"

namespace {

// Frames that take `work` seconds each (the swap's wait included), the pacer's sleeps
// between them: the times the frames end at.
std::vector<double> play(FramePacer& pacer, int frames, double work) {
  std::vector<double> ends;
  double now = 100;
  for (int i = 0; i < frames; ++i) {
    now += work;
    ends.push_back(now);
    now += pacer.waitAfter(now);
  }
  return ends;
}

TEST(FramePacer, SleepsToEachDeadlineUnlessTheDisplayIsSeenToWait) {
  struct Case {
    const char* what;
    double rate;
    bool displayWaits;
    double work;         // a frame's own time, the swap's included
    double expectedGap;  // between the ends of the last frames
    bool displayPaces;
  };
  const Case cases[] = {
      {"vsync off: held to the rate", 60, false, 0.002, 1.0 / 60, false},
      {"vsync asked but not honoured: held to the rate", 60, true, 0.002, 1.0 / 60, false},
      {"vsync honoured: the display paces alone", 60, true, 1.0 / 60, 1.0 / 60, true},
      {"frames slower than the rate are never held back", 60, false, 0.03, 0.03, false},
      {"unlimited", 0, false, 0.002, 0.002, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(c.rate, c.displayWaits);
    const std::vector<double> ends = play(pacer, 200, c.work);
    EXPECT_NEAR((ends.back() - ends[100]) / 99, c.expectedGap, 1e-9);
    EXPECT_EQ(pacer.displayPaces(), c.displayPaces);
  }
}

TEST(FramePacer, ALateFrameIsMadeUpAndAStallStartsTheScheduleOver) {
  FramePacer pacer(50, false);
  EXPECT_NEAR(pacer.waitAfter(0), 0.02, 1e-12);       // the next frame starts at 0.02
  EXPECT_NEAR(pacer.waitAfter(0.045), 0, 1e-12);      // it took 25 ms: the one after is due at once
  EXPECT_NEAR(pacer.waitAfter(0.05), 0.01, 1e-12);    // and the schedule is kept: due at 0.06
  EXPECT_NEAR(pacer.waitAfter(0.56), 0, 1e-12);       // a long load
  EXPECT_NEAR(pacer.waitAfter(0.565), 0.015, 1e-12);  // from then on, a frame every 20 ms
}

}  // namespace
