#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/MainThreadQueue.h"
#include "tests/support/TestRuntime.h"

using engine::Component;
using engine::Task;
using testing_support::TestRuntime;

namespace {

struct StepCounter : Component {
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

TEST(FixedStep, TimeScaleDecidesHowManyPhysicsStepsRun) {
  struct Case {
    float scale;
    double frameSeconds;
    int frames;
    int expectedSteps;
  };
  // The expected count is frames times frame length times scale, divided by the fixed step of 1/60
  // s. For example, 600 frames of 1/60 s at scale 0.5 make 5 s, or 300 steps, and 6000 frames at
  // 0.00001 make 0.001 s, less than one step.
  const std::vector<Case> cases = {
      {1.0f, 1.0 / 60, 600, 600},     // headless: one step per frame
      {0.0f, 1.0 / 60, 600, 0},       // paused: none
      {0.00001f, 1.0 / 60, 6000, 0},  // the countdown: almost none
      {0.5f, 1.0 / 60, 600, 300},
      {1.0f, 1.0 / 120, 600, 300},  // a fast display
      {1.0f, 5.0, 3, 18},           // a hitch is capped at 0.1 s: 6 steps a frame
  };
  for (const Case& c : cases) {
    // A new runtime for each case, so no part of a step left over from the last one can shift the
    // count.
    TestRuntime t;
    auto& counter = t.world().createObject("c").addComponent<StepCounter>();
    t.runtime().time().setTimeScale(c.scale);
    t.frames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter.steps, c.expectedSteps) << "scale " << c.scale << " frame " << c.frameSeconds;
  }
}

TEST(FixedStep, DeltaTimeIsScaledAndTheFixedStepInsidePhysics) {
  TestRuntime t;
  struct Probe : Component {
    // A negative start value cannot be mistaken for a measured delta if a hook never runs.
    float frameDelta = -1, fixedDelta = -1, unscaled = -1;
    void update() override {
      frameDelta = engine::time().deltaTime();
      unscaled = engine::time().unscaledDeltaTime();
    }
    // The same call as in update, but during physics it must give the fixed step, whatever the
    // frame length.
    void fixedUpdate() override { fixedDelta = engine::time().deltaTime(); }
  };
  auto& probe = t.world().createObject("p").addComponent<Probe>();
  // A frame of 1/30 s at half scale gives a scaled delta of 1/60 s, while the unscaled delta stays
  // at 1/30 s.
  t.runtime().time().setTimeScale(0.5f);
  t.frames(2, 1.0 / 30);
  EXPECT_FLOAT_EQ(probe.frameDelta, 1.0f / 60);
  EXPECT_FLOAT_EQ(probe.unscaled, 1.0f / 30);
  EXPECT_FLOAT_EQ(probe.fixedDelta, 1.0f / 60);
}

struct Invoker : Component {
  std::vector<std::string> calls;
};

TEST(DelayedCalls, RunWhenDueAndCancelAndRescheduleByName) {
  TestRuntime t;
  auto& owner = t.world().createObject("o").addComponent<Invoker>();
  owner.invoke("lane", 0.5f, [&] { owner.calls.push_back("lane"); });
  owner.invoke("other", 0.25f, [&] { owner.calls.push_back("other"); });
  EXPECT_TRUE(owner.isInvoking("lane"));
  t.frames(20);  // 0.333 s
  EXPECT_EQ(owner.calls, std::vector<std::string>{"other"});
  owner.cancelInvoke("lane");
  EXPECT_FALSE(owner.isInvoking("lane"));
  // Brings the clock to 50 frames, about 0.83 s and well past the 0.5 s at which the cancelled
  // call was due.
  t.frames(30);
  EXPECT_EQ(owner.calls, std::vector<std::string>{"other"});
  // Re-scheduling the same name after a cancel works as a fresh call.
  owner.invoke("lane", 0.1f, [&] { owner.calls.push_back("lane2"); });
  // Seven frames are 0.117 s. Six would be 0.1 s almost exactly, where rounding could decide the
  // result.
  t.frames(7);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"other", "lane2"}));
}

TEST(DelayedCalls, FollowScaledTimeRepeatAndDieWithTheirOwner) {
  TestRuntime t;
  auto& owner = t.world().createObject("o").addComponent<Invoker>();
  int ticks = 0;
  owner.invokeRepeating("tick", 0.5f, 0.5f, [&] { ++ticks; });
  // Two real seconds pass at scale zero without bringing the first tick any closer.
  t.runtime().time().setTimeScale(0);
  t.frames(120);
  EXPECT_EQ(ticks, 0);
  t.runtime().time().setTimeScale(1);
  // 130 frames are about 2.17 s, so the fifth tick, due at 2.5 s, stays out of reach.
  t.frames(130);  // due at 0.5, 1.0, 1.5, 2.0
  EXPECT_EQ(ticks, 4);
  const int before = ticks;
  t.world().destroy(owner.gameObject());
  t.frames(120);
  EXPECT_EQ(ticks, before);
  // A repeating call has no end of its own, so it must leave the scheduler together with its
  // owner.
  EXPECT_EQ(t.runtime().scheduler().pendingCount(), 0u);
}

struct TaskOwner : Component {
  std::vector<std::string> log;
  Task scaledWait() {
    log.push_back("begin");
    co_await engine::waitSeconds(1.0f);
    log.push_back("scaled");
  }
  Task realWait() {
    co_await engine::waitRealSeconds(1.0f);
    log.push_back("real");
    co_await engine::nextFrame();
    log.push_back("next");
  }
  // The suspended task keeps only a reference to the flag, so the caller's variable must live
  // until the wait is over.
  Task conditionWait(const bool& flag) {
    co_await engine::waitUntil([&flag] { return flag; });
    log.push_back("condition");
  }
  Task outer() {
    co_await inner();
    log.push_back("outer");
  }
  Task inner() {
    co_await engine::nextFrame();
    log.push_back("inner");
  }
};

TEST(Tasks, ScaledWaitsStopUnderTimeScaleZeroButRealWaitsGoOn) {
  TestRuntime t;
  auto& owner = t.world().createObject("o").addComponent<TaskOwner>();
  t.runtime().time().setTimeScale(0);
  owner.startTask(owner.scaledWait());
  owner.startTask(owner.realWait());
  EXPECT_EQ(owner.log, std::vector<std::string>{"begin"});  // runs at once up to its first wait
  t.frames(59);
  EXPECT_EQ(owner.log, std::vector<std::string>{"begin"});
  // Stops at the first frame that adds to the log, so that the wait for the next frame can be
  // checked separately below.
  for (int i = 0; i < 2 && owner.log.size() == 1; ++i) t.frames(1);  // one real second is 60 or 61 frames
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "real"}));
  t.frames(1);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "real", "next"}));
  t.frames(600);
  EXPECT_EQ(owner.log.size(), 3u);  // scaled time never moved
  t.runtime().time().setTimeScale(1);
  // The scaled wait still has its full second to go, because nothing was counted while the scale
  // was zero.
  t.frames(61);
  EXPECT_EQ(owner.log.back(), "scaled");
}

TEST(Tasks, ConditionsNestedTasksAndEndingWithTheOwner) {
  TestRuntime t;
  auto& owner = t.world().createObject("o").addComponent<TaskOwner>();
  bool flag = false;
  owner.startTask(owner.conditionWait(flag));
  owner.startTask(owner.outer());
  t.frames(3);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"inner", "outer"}));
  flag = true;
  t.frames(1);
  EXPECT_EQ(owner.log.back(), "condition");

  // Deactivating the owner's object ends its tasks, as does destroying it.
  owner.log.clear();
  owner.startTask(owner.scaledWait());
  // No frame runs between the two calls, so the task must end at the deactivation itself;
  // switching the object back on does not revive it.
  owner.gameObject().setActive(false);
  owner.gameObject().setActive(true);
  t.frames(120);
  EXPECT_EQ(owner.log, std::vector<std::string>{"begin"});
  owner.startTask(owner.scaledWait());
  t.world().destroy(owner.gameObject());
  t.frames(120);
  EXPECT_EQ(t.runtime().tasks().runningCount(), 0u);
}

TEST(MainThreadQueue, WorkPostedDuringAFrameRunsOnTheNextOne) {
  TestRuntime t;
  struct Poster : Component {
    int ran = 0;
    std::uint64_t ranInFrame = 0;
    void update() override {
      // Limits the posting to the first frame, so a second run of the work would show in the
      // count.
      if (engine::time().frameCount() == 1) {
        engine::mainThread().post([this] {
          ++ran;
          ranInFrame = engine::time().frameCount();
        });
      }
    }
  };
  auto& poster = t.world().createObject("p").addComponent<Poster>();
  t.frames(1);
  EXPECT_EQ(poster.ran, 0);
  t.frames(1);
  EXPECT_EQ(poster.ran, 1);
  EXPECT_EQ(poster.ranInFrame, 1u);  // ran before frame 2's clock ticked, at its start
}

// As an HTTP client's worker does: what a task holds may post its last result to the
// main-thread queue while the runtime is being torn down.
struct PostsWhenGone {
  engine::MainThreadQueue* queue;
  bool* posted;
  ~PostsWhenGone() {
    queue->post([] {});
    *posted = true;
  }
};

struct HoldsAPoster : Component {
  Task holdForever(engine::MainThreadQueue* queue, bool* posted) {
    const PostsWhenGone poster{queue, posted};
    co_await engine::waitUntil([] { return false; });
  }
};

// A queue gone before the task that posts to it is written after it was freed: the post
// then blocks on the freed lock until ctest's time-out fails the test.
TEST(MainThreadQueue, OutlivesTheTasksThatPostAsTheRuntimeEnds) {
  bool posted = false;
  auto t = std::make_unique<TestRuntime>();
  auto& owner = t->world().createObject("o").addComponent<HoldsAPoster>();
  owner.startTask(owner.holdForever(&t->runtime().mainThread(), &posted));
  t->frames(1);
  EXPECT_FALSE(posted);
  t.reset();
  EXPECT_TRUE(posted) << "the task was not ended with its runtime";
}

}  // namespace
