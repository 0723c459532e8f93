#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TestRuntime.h"

namespace {

int countedAtItsEnd = -1;

struct Counter {
  int destroyed = 0;
  ~Counter() { countedAtItsEnd = destroyed; }
};

// Tells its runtime's slot when it goes, as a singleton's quitting flag does.
struct CountsItsEnd : engine::Component {
  void onDestroy() override { ++engine::Runtime::current().slot<Counter>().destroyed; }
};

TEST(RuntimeSlot, EachRuntimeHasItsOwnAndObjectsReachItUntilTheEnd) {
  testing_support::TestRuntime t;
  Counter& counter = t.runtime().slot<Counter>();
  EXPECT_EQ(&t.runtime().slot<Counter>(), &counter);
  {
    testing_support::TestRuntime inner;
    EXPECT_NE(&inner.runtime().slot<Counter>(), &counter);
  }
  t.world().createObject("a").addComponent<CountsItsEnd>();
  t.world().createObject("b").addComponent<CountsItsEnd>();
  EXPECT_EQ(counter.destroyed, 0);
  EXPECT_TRUE(t.runtime().finish());                    // the objects go first, their slot after them
  EXPECT_EQ(countedAtItsEnd, 2);                        // so it heard both of them go
  EXPECT_EQ(t.runtime().slot<Counter>().destroyed, 0);  // a fresh one
}

TEST(RuntimeSlot, FinishTellsWhetherTheSettingsReachedTheDisk) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("blocker")) << "a file where a directory should be";
  engine::Runtime::Options options;
  options.dataDir = dir.file("blocker") + "/skarvel";
  engine::Runtime runtime(options);
  runtime.preferences().setInt("Sound", 0);
  EXPECT_FALSE(runtime.finish());
  EXPECT_FALSE(runtime.finish());  // asked again, the same answer
}

}  // namespace
