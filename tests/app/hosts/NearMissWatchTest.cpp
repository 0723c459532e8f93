#include <gtest/gtest.h>

#include "app/hosts/NearMissWatch.h"

namespace {

using Car = NearMissWatch::Car;
using Player = NearMissWatch::Player;

TEST(NearMissWatch, FindsACarPassedCloseAtSpeedAndNothingElse) {
  // The player (1 m half-width, at x 0) drives from z 0 to 3 between two frames while
  // a car goes from just ahead to just behind, or stays where it is.
  struct Case {
    const char* what;
    Car before, after;
    float kph;
    int side;
  };
  const Case cases[] = {
      {"overtaken close on the right", {1, 2.6f, 2, 1}, {1, 2.6f, 2.5f, 1}, 200, 1},
      {"overtaken close on the left", {1, -2.6f, 2, 1}, {1, -2.6f, 2.5f, 1}, 200, -1},
      {"met on the oncoming side", {1, 2.8f, 6, 1}, {1, 2.8f, 1, 1}, 150, 1},
      {"passed with lanes to spare", {1, 5.5f, 2, 1}, {1, 5.5f, 2.5f, 1}, 200, 0},
      {"passed too slowly", {1, 2.6f, 2, 1}, {1, 2.6f, 2.5f, 1}, 60, 0},
      {"hit, not missed", {1, 2.6f, 2, 1}, {1, 2.6f, 2.5f, 1, true}, 200, 0},
      {"still ahead", {1, 2.6f, 8, 1}, {1, 2.6f, 7, 1}, 200, 0},
      {"side by side, overlapping", {1, 1.5f, 2, 1}, {1, 1.5f, 2.5f, 1}, 200, 0},
  };
  for (const Case& c : cases) {
    NearMissWatch watch;
    EXPECT_EQ(watch.step(Player{0, 0, 1, c.kph}, {c.before}), 0) << c.what;
    EXPECT_EQ(watch.step(Player{0, 3, 1, c.kph}, {c.after}), c.side) << c.what;
  }
}

TEST(NearMissWatch, ACarFirstSeenBehindOrForgottenIsNoNearMiss) {
  NearMissWatch watch;
  const Player player{0, 3, 1, 200};
  // First seen already level with the player: it was never seen ahead.
  EXPECT_EQ(watch.step(player, {Car{7, 2.6f, 2.9f, 1}}), 0);
  EXPECT_EQ(watch.step(player, {}), 0);
  // Gone for a frame and back behind: it was not seen going by.
  EXPECT_EQ(watch.step(Player{0, 4, 1, 200}, {Car{7, 2.6f, 2.9f, 1}}), 0);
  watch.reset();
  EXPECT_EQ(watch.step(player, {Car{8, 2.6f, 5, 1}}), 0);
  watch.reset();
  EXPECT_EQ(watch.step(Player{0, 6, 1, 200}, {Car{8, 2.6f, 5, 1}}), 0);
}

}  // namespace
