/*
 * Checks that ParticleDestroyer removes its object, along with the children, once the time out has
 * passed in scaled time.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/world/ParticleDestroyer.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(ParticleDestroyerTest, RemovesItsEffectAfterItsTimeOutOfGameTime) {
  struct Case {
    float timeOut;
    float timeScale;
    int framesAlive;  // at 60 frames a second
  };
  // The frames follow from timeOut / timeScale * 60, so 0.5 at half speed gives 0.5 / 0.5 * 60 =
  // 60.
  const std::vector<Case> cases = {{1.5f, 1, 90}, {0.5f, 1, 30}, {0.5f, 0.5f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timeOut << " at scale " << c.timeScale);
    testing_support::TestRuntime runtime;
    runtime.runtime().time().setTimeScale(c.timeScale);
    engine::GameObject& spark = runtime.world().createObject("Spark");
    engine::GameObject& child = runtime.world().createObject("Glow", &spark.transform());
    spark.addComponent<ParticleDestroyer>().timeOut = c.timeOut;
    engine::Ref<engine::GameObject> effect = &spark;
    engine::Ref<engine::GameObject> glow = &child;
    // Looks two frames before and two after the expected one, at 88 and 92 for 90, to leave room
    // for rounding.
    runtime.frames(c.framesAlive - 2);
    EXPECT_TRUE(effect);
    runtime.frames(4);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(glow);
  }
}

}  // namespace
