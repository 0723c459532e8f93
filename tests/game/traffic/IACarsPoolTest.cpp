/*
 * Checks a pool that builds its cars from the registered kinds and hands out parked ones,
 * searching in a circle from a cursor. Handing out a car moves the cursor but leaves the car
 * parked: it counts as active only once the caller sets its flag. The fixture starts a run first,
 * because the kinds come from that run's registry, and then builds a separate pool whose slots and
 * cursor the tests drive directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "game/common/Logger.h"
#include "tests/game/traffic/TrafficFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using traffic_test::TrafficFixture;

class IACarsPoolTest : public TrafficFixture {
 protected:
  void SetUp() override {
    startRun(eGameMode::OneWay, /*debug=*/true, /*poolSize=*/10, false, /*kinds=*/3);
    world().createObject("Logger").addComponent<Logger>();
    // Has to follow startRun(), which fills the registry: a pool built without kinds has no slots.
    pool_.emplace(10);
  }

  IACarsPool& pool() { return *pool_; }
  // As a member of the derived class it is destroyed before the base's runtime, so the world
  // outlives the pool.
  std::optional<IACarsPool> pool_;  // a second pool beside the run's own
};

TEST_F(IACarsPoolTest, BuildsEachSlotFromTheKindsInTurnUnderOneParent) {
  std::vector<std::string> kinds;
  for (int k = 0; k < pool().size(); ++k) {
    engine::GameObject* car = pool().slot(k);
    ASSERT_NE(car, nullptr);
    kinds.push_back(car->name());
    ASSERT_NE(car->transform().parent(), nullptr);
    EXPECT_EQ(car->transform().parent()->gameObject().name(), "IACarPool");
  }
  // Slot k takes kind k % 3, so the tenth slot, k = 9, is Kind0 again.
  EXPECT_EQ(kinds, (std::vector<std::string>{"Kind0", "Kind1", "Kind2", "Kind0", "Kind1", "Kind2", "Kind0", "Kind1",
                                             "Kind2", "Kind0"}));
}

TEST(IACarsPoolWithoutKinds, IsEmptyAndHandsOutNothing) {
  testing_support::TestRuntime runtime;
  // Eight cars are asked for, but with no registry in the world the pool stays at size 0.
  IACarsPool pool(8);
  EXPECT_EQ(pool.size(), 0);
  EXPECT_EQ(pool.getIACar(), nullptr);
  EXPECT_EQ(pool.cantIACarActive(), 0);
}

TEST_F(IACarsPoolTest, SearchesCyclicallyFromItsCursor) {
  struct Case {
    const char* what;
    int cursor;            // set by handing out cars first
    std::set<int> parked;  // the rest are on the road
    int expected;          // -1: none
    int cursorAfter;
  };
  const std::vector<Case> cases = {
      {"next parked from the cursor", 3, {1, 5, 7}, 5, 6},
      {"wraps once when none is left after the cursor", 3, {1}, 1, 2},
      {"a cursor at the end starts again at 0", 10, {0, 4}, 0, 1},
      {"every car out: one pass from 0, then none", 10, {}, -1, 10},
      {"the slot under the cursor first", 4, {4, 9}, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cars start parked, and the loop below ends only because each car taken is marked active;
    // otherwise the search would find it again.
    pool().init();
    // Take every car so that the cursor ends at the end, then put the wanted state.
    while (engine::GameObject* car = pool().getIACar()) car->getComponent<IACarController>()->setIsActive(true);
    for (int k = 0; k < pool().size(); ++k) {
      pool().slot(k)->getComponent<IACarController>()->setIsActive(c.parked.count(k) == 0);
    }
    // Move the cursor to c.cursor by taking and giving back parked slots up to it.
    if (c.cursor < pool().size()) {
      // Slots below the wanted cursor are parked and the rest are active. For cursor 3 the search
      // wraps from the end and takes slots 0, 1 and 2, which leaves the cursor at 3.
      for (int k = 0; k < pool().size(); ++k)
        pool().slot(k)->getComponent<IACarController>()->setIsActive(k >= c.cursor);
      while (pool().cursor() != c.cursor) ASSERT_NE(pool().getIACar(), nullptr);
      for (int k = 0; k < pool().size(); ++k) {
        pool().slot(k)->getComponent<IACarController>()->setIsActive(c.parked.count(k) == 0);
      }
    }
    ASSERT_EQ(pool().cursor(), c.cursor);
    // Starts capturing only now, because emptying the pool above already ended in a failed search
    // that logs the same message.
    testing_support::LogCapture log;
    engine::GameObject* got = pool().getIACar();
    EXPECT_EQ(got, c.expected < 0 ? nullptr : pool().slot(c.expected));
    EXPECT_EQ(pool().cursor(), c.cursorAfter);
    EXPECT_EQ(log.countContaining("entro a paso") > 0, c.expected < 0);
  }
}

TEST_F(IACarsPoolTest, InitParksEveryCarAtTheOriginAndCountsTheActiveOnes) {
  for (int k = 0; k < 4; ++k) {
    engine::GameObject* car = pool().getIACar();
    // Moved and turned first, so that the checks after init() can tell a reset from a car never
    // touched.
    car->transform().setPositionAndRotation({3, 1, 50.0f * k}, engine::quatFromEuler({0, 90, 0}));
    car->getComponent<IACarController>()->setIsActive(true);
  }
  EXPECT_EQ(pool().cantIACarActive(), 4);
  pool().init();
  EXPECT_EQ(pool().cantIACarActive(), 0);
  for (int k = 0; k < pool().size(); ++k) {
    EXPECT_EQ(pool().slot(k)->transform().position(), (engine::vec3{0, 0, 0}));
    EXPECT_NEAR(pool().slot(k)->transform().eulerAngles().y, 0, 1e-3f);
  }
}

TEST_F(IACarsPoolTest, TheRunReachesItsPoolThroughTheRegisteredFactory) {
  EXPECT_EQ(world().findAllWithTag("IACar").size(), 20u);  // the run's ten and this test's ten
  EXPECT_NE(game->getIACar(), nullptr);
  // The car just handed out is not counted, since nobody has set it active.
  EXPECT_EQ(game->getIACarsActive(), 0);
}

}  // namespace
