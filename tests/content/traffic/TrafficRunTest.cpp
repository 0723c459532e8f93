/*
 * Plays long runs with traffic and checks the cars' lanes, the pool's bookkeeping and the
 * repeatability of the whole. The fixture opens a mode and steps it one frame at a time with the
 * autopilot, while the test samples the pool as it goes and judges the totals at the end. The
 * determinism test builds its own runtime twice from one seed and compares the cars' final poses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/cli/CommandLine.h"
#include "app/cli/StartingScene.h"
#include "content/Scenes.h"
#include "content/traffic/RunTraffic.h"
#include "engine/core/Runtime.h"
#include "game/run/Game.h"
#include "game/run/ITrafficPool.h"
#include "game/traffic/IACarController.h"
#include "tests/support/TestRuntime.h"

namespace {

// Whole runs on the shipped run scene with traffic, the autopilot at the wheel.
class TrafficRunTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs before the members are destroyed, so the static factory is cleared while the runtime
  // still exists.
  ~TrafficRunTest() override { ITrafficPool::SetFactory(nullptr); }

  // Must be called before frame() or any use of game. A failed ASSERT leaves only this method,
  // with game still null.
  void open(const std::string& mode) {
    LaunchOptions options;
    options.scene = "SceneInGame";
    options.mode = mode;
    content::registerScenes();
    const auto scene = applyRunChoices(options);
    ASSERT_TRUE(scene);
    runtime.world().loadScene(*scene);
    runtime.world().endFrame();
    content::addTraffic(runtime.world());
    runtime.frames(1);
    game = engine::world().find("Game")->getComponent<Game>();
  }

  void frame() {
    autopilot.apply(runtime.runtime().input());
    runtime.frames(1);
  }

  testing_support::TestRuntime runtime{7};
  Autopilot autopilot;
  Game* game = nullptr;
};

TEST_P(TrafficRunTest, TrafficKeepsToItsSideAndThePoolNeverHandsOutMoreThanItHolds) {
  open(GetParam());
  const bool twoWay = std::string(GetParam()) == "twoway";
  const float half = game->AnchoRoad / 2;
  const float lane = game->AnchoRoad / static_cast<float>(game->CantidadCarriles);
  const std::size_t poolSize = static_cast<std::size_t>(game->MaxIACarPool);
  int mostActive = 0;
  int parked = 0;  // active cars taken off the road again, by the remover
  // A car not seen before reads as false, so its first sighting is never counted as parked.
  std::map<const IACarController*, bool> wasActive;
  bool crossTraffic = false;
  for (int f = 0; f < 60 * 180 && game->getGameState() != eGameState::end; ++f) {
    frame();
    // Looks at the traffic every 15th frame. A car that is parked and sent out again between two
    // looks is missed, so parked can only be too low.
    if (f % 15) continue;
    const auto cars = engine::world().findObjectsOfType<IACarController>();
    ASSERT_EQ(cars.size(), poolSize);
    int active = 0;
    // Once seen it stays true, and the search is then skipped.
    crossTraffic = crossTraffic || engine::world().find("Transversal Car");
    for (const IACarController* car : cars) {
      if (wasActive[car] && !car->getIsActive()) ++parked;
      wasActive[car] = car->getIsActive();
      if (!car->getIsActive()) continue;
      ++active;
      // A car that has collided may have been knocked out of its lane, so it is left out of the
      // lane checks but still counts as active.
      if (car->getCollision()) continue;
      const float x = car->transform().position().x;
      // With AnchoRoad 16 and CantidadCarriles 4, half is 8 and lane is 4: a near side car must
      // have x from 2 to 6, and one on the other side from 10 to 14, give or take 0.01.
      const bool nearSide = car->getNumeroCarril() <= 2;
      // Between the centres of the two lanes of its side, never over the middle.
      EXPECT_GE(x, (nearSide ? 0 : half) + lane / 2 - 0.01f) << f;
      EXPECT_LE(x, (nearSide ? half : 2 * half) - lane / 2 + 0.01f) << f;
      if (twoWay) {
        EXPECT_EQ(car->getForward(), !nearSide);
      }
    }
    // The game's own count must agree with the flags on the cars.
    EXPECT_EQ(active, game->getIACarsActive());
    mostActive = std::max(mostActive, active);
  }
  EXPECT_GT(mostActive, 4);               // traffic did come
  // More parkings than cars means that at least one car was parked twice.
  EXPECT_GT(parked, game->MaxIACarPool);  // and went, so the pool was used again and again
  EXPECT_TRUE(crossTraffic);
  if (std::string(GetParam()) != "race") {
    EXPECT_GT(game->getOverTakes(), 0);
  }
  if (twoWay) {
    EXPECT_GT(game->getOppositeDistance(), 0);
  }
  // The race must end within the loop's 10800 frames; the other modes may still be running.
  if (std::string(GetParam()) == "race") {
    EXPECT_EQ(game->getGameState(), eGameState::end);
  }  // reached the finish
}

// The poses of every traffic car after a while on the road, bit for bit.
std::vector<float> trafficAfter(int frames) {
  // Everything that could differ between two calls is set up here again: a runtime with a fixed
  // seed, the scene, the traffic and a new autopilot.
  testing_support::TestRuntime runtime{11};
  LaunchOptions options;
  options.scene = "SceneInGame";
  options.mode = "twoway";
  content::registerScenes();
  runtime.world().loadScene(*applyRunChoices(options));
  runtime.world().endFrame();
  content::addTraffic(runtime.world());
  Autopilot autopilot;
  for (int f = 0; f < frames; ++f) {
    autopilot.apply(runtime.runtime().input());
    runtime.frames(1);
  }
  std::vector<float> poses;
  for (const IACarController* car : engine::world().findObjectsOfType<IACarController>()) {
    const engine::vec3 p = car->transform().position();
    // Four floats for each car in the order the world lists them, so a change in that order also
    // shows up as a difference.
    poses.insert(poses.end(), {p.x, p.y, p.z, car->getVelocity()});
  }
  // No fixture clears the factory for this function, so it does so itself.
  ITrafficPool::SetFactory(nullptr);
  return poses;
}

TEST(TrafficDeterminism, TheSameSeedAndInputGiveTheSameTraffic) {
  const std::vector<float> first = trafficAfter(60 * 40);
  const std::vector<float> second = trafficAfter(60 * 40);
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(Modes, TrafficRunTest, ::testing::Values("oneway", "twoway", "race"));

}  // namespace
