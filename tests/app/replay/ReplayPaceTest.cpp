#include <gtest/gtest.h>

#include <vector>

#include "app/replay/ReplayPace.h"

namespace {

// The frames a watcher sees run in each of `draws` pictures drawn every 1/60 s, over
// recorded frames of `recorded` seconds each.
std::vector<int> framesPerDraw(ReplayPace& pace, int draws, double recorded) {
  std::vector<int> ran;
  for (int draw = 0; draw < draws; ++draw) {
    pace.elapse(1.0 / 60);
    int count = 0;
    while (count < ReplayPace::kMostFramesPerDraw && pace.takeFrame(recorded)) ++count;
    ran.push_back(count);
  }
  return ran;
}

TEST(ReplayPace, EachSpeedRunsTheRecordedFramesInTheirOwnTimeScaled) {
  struct Case {
    double speed;
    double recorded;  // seconds of each recorded frame
    std::vector<int> ran;
  };
  const Case cases[] = {
      {1, 1.0 / 60, {1, 1, 1, 1}},     {0.5, 1.0 / 60, {0, 1, 0, 1}}, {2, 1.0 / 60, {2, 2, 2, 2}},
      {4, 1.0 / 60, {4, 4, 4, 4}},     {1, 1.0 / 120, {2, 2, 2, 2}},  // a faster display's run: two of its frames a
                                                                      // picture
      {1, 1.0 / 30, {0, 1, 0, 1}},                                    // a slower one: each shown twice
      {4, 1.0 / 240, {16, 16, 16, 16}}                                // at most kMostFramesPerDraw a picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ReplayPace pace;
    pace.setSpeed(c.speed);
    // Sums of 1/60 stay a hair off: the frames due are taken a draw at a time.
    std::vector<int> ran = framesPerDraw(pace, 4, c.recorded * (1 - 1e-9));
    EXPECT_EQ(ran, c.ran);
  }
}

TEST(ReplayPace, PausedNothingRunsButEachStepRunsOneFrame) {
  ReplayPace pace;
  pace.togglePause();
  EXPECT_TRUE(pace.paused());
  EXPECT_EQ(framesPerDraw(pace, 3, 1.0 / 60), (std::vector<int>{0, 0, 0}));
  pace.step();
  EXPECT_EQ(framesPerDraw(pace, 2, 1.0 / 60), (std::vector<int>{1, 0}));
  pace.togglePause();
  // A step from play pauses after its frame; the time paused is not owed afterwards.
  pace.step();
  EXPECT_TRUE(pace.paused());
  EXPECT_EQ(framesPerDraw(pace, 2, 1.0 / 60), (std::vector<int>{1, 0}));
  pace.togglePause();
  EXPECT_EQ(framesPerDraw(pace, 2, 1.0 / 60 * (1 - 1e-9)), (std::vector<int>{1, 1}));
}

TEST(ReplayPace, TheCaptionSaysItIsAReplayAtItsSpeed) {
  ReplayPace pace;
  EXPECT_EQ(pace.caption(), "REPLAY 1x");
  pace.setSpeed(0.5);
  EXPECT_EQ(pace.caption(), "REPLAY 0.5x");
  pace.setSpeed(4);
  pace.togglePause();
  EXPECT_EQ(pace.caption(), "REPLAY 4x PAUSED");
}

}  // namespace
