/*
 * Checks two ways to reach a service that lives as a component on a scene object. Logger has to be
 * placed in the world by someone, and without one Instance() is null and messages are dropped. The
 * Singleton template instead creates a holder object when its search finds none, and refuses to do
 * so once its instance was destroyed. The tests read behaviour from the captured log lines as much
 * as from the pointers returned.
 */
#include <gtest/gtest.h>

#include "game/common/Logger.h"
#include "game/common/Singleton.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

using engine::log::Level;
using testing_support::LogCapture;
using testing_support::TestRuntime;

// They live outside any namespace, as the services do, so that their full names are plain.
struct ServiceA : Singleton<ServiceA> {};
struct ServiceB : Singleton<ServiceB> {};
// Two tests use this type. The first leaves it marked as destroyed, and that mark has to be gone
// once another runtime starts.
struct ServiceC : Singleton<ServiceC> {};

namespace {

TEST(Logger, WritesTheTaggedLineAtTheLevelOfItsType) {
  TestRuntime t;
  t.world().createObject("Logger").addComponent<Logger>();
  LogCapture log;
  struct Case {
    std::string className;
    logType type;
    Level level;
    std::string line;
  };
  const Case cases[] = {
      {"Game", logType::debug, Level::Info, "SKVL: Game - hello"},
      {"Store", logType::warning, Level::Warning, "SKVL: Store - hello"},
      {"QkAds", logType::error, Level::Error, "SKVL: QkAds - hello"},
      {"", logType::debug, Level::Info, "SKVL:  - hello"},  // two blanks between colon and dash
  };
  for (const Case& c : cases) {
    log.clear();
    Logger::Log(c.className, "hello", c.type);
    // An assertion, not an expectation, because the next lines index the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, c.level);
    EXPECT_EQ(log.lines()[0].second, c.line);
  }
  log.clear();
  // Values beyond either end of the enum write nothing, rather than falling back to some level.
  Logger::Log("Game", "nothing", static_cast<logType>(3));
  Logger::Log("Game", "nothing", static_cast<logType>(-1));
  // Despite its name the switch silences warnings and errors too.
  Logger::Instance()->debug = false;
  for (logType type : {logType::debug, logType::warning, logType::error}) Logger::Log("Game", "silent", type);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Logger, IsFoundLaterSurvivesSceneLoadsAndIsNoneWithoutOne) {
  TestRuntime t;
  EXPECT_EQ(Logger::Instance(), nullptr);
  LogCapture log;
  Logger::Log("Game", "lost");
  EXPECT_TRUE(log.lines().empty());

  t.world().registerScene("next", [] {});
  auto& logger = t.world().createObject("Logger").addComponent<Logger>();
  // The logger announces itself as soon as it is added, through its own Log. That this is the
  // first line captured also shows that the earlier message was not kept for later.
  EXPECT_EQ(log.lines().at(0).second, "SKVL: Logger - Logger created");
  EXPECT_EQ(Logger::Instance(), &logger);
  t.world().loadScene("next");
  t.frames(1);
  EXPECT_EQ(Logger::Instance(), &logger);
}

// A component on an inactive object is not found, and a failed search must not be remembered:
// after two misses, switching the holder on is enough for the next call to succeed.
TEST(Logger, OnAnObjectSwitchedOnAfterAMissedLookUpIsFound) {
  TestRuntime t;
  engine::GameObject& holder = t.world().createObject("Logger");
  holder.setActive(false);
  auto& logger = holder.addComponent<Logger>();
  EXPECT_EQ(Logger::Instance(), nullptr);
  EXPECT_EQ(Logger::Instance(), nullptr);
  holder.setActive(true);
  EXPECT_EQ(Logger::Instance(), &logger);
}

TEST(Singleton, CreatesOneHolderOnceAndThenReturnsItSilently) {
  TestRuntime t;
  LogCapture log;
  ServiceA* first = ServiceA::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "(singleton) ServiceA");
  ASSERT_EQ(log.lines().size(), 1u);
  // rfind with position 0 matches at the very start only, so this is a prefix test and leaves the
  // rest of the message open.
  EXPECT_EQ(
      log.lines()[0].second.rfind(
          "[Singleton] An instance of ServiceA is needed in the scene, so '(singleton) ServiceA (GameObject)'", 0),
      0u);
  log.clear();
  EXPECT_EQ(ServiceA::Instance(), first);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(t.world().findObjectsOfType<ServiceA>().size(), 1u);
  EXPECT_TRUE(first->gameObject().survivesSceneLoad());
}

// The duplicate is reported at the first look-up only. After that the instance is remembered, so
// the second call neither searches nor logs again.
TEST(Singleton, TwoInTheSceneGiveOneErrorAndTheFirstIsKept) {
  TestRuntime t;
  auto& one = t.world().createObject("one").addComponent<ServiceB>();
  t.world().createObject("two").addComponent<ServiceB>();
  LogCapture log;
  EXPECT_EQ(ServiceB::Instance(), &one);
  EXPECT_EQ(log.count(Level::Error), 1);
  EXPECT_EQ(log.countContaining("[Singleton] Using instance already created: one"), 1);
  EXPECT_TRUE(one.gameObject().survivesSceneLoad());
  log.clear();
  EXPECT_EQ(ServiceB::Instance(), &one);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Singleton, AfterADestroyEveryCallWarnsAndReturnsNone) {
  TestRuntime t;
  auto& doomed = t.world().createObject("a").addComponent<ServiceC>();
  t.world().createObject("b").addComponent<ServiceC>();
  // Another live ServiceC remains on "b", yet it is not taken as a replacement: one destroyed
  // instance closes the type for the rest of the runtime.
  t.world().destroy(doomed.gameObject());
  LogCapture log;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ServiceC::Instance(), nullptr);
  EXPECT_EQ(log.count(Level::Warning), 2);
  EXPECT_EQ(
      log.lines()[0].second,
      "[Singleton] Instance 'ServiceC' already destroyed on application quit. Won't create again - returning null.");
}

// A program run after another in the same process (the determinism test runs several)
// must find its services as a fresh program would.
TEST(Singleton, TheQuittingFlagAndTheInstanceEndWithTheirRuntime) {
  {
    TestRuntime first;
    // Makes the first runtime own an instance, so that its end really destroys one and sets the
    // flag.
    ASSERT_NE(ServiceC::Instance(), nullptr);
  }  // the program ends: its services are destroyed
  TestRuntime second;
  LogCapture log;
  // Asked before Instance(), so the flag must have been cleared by the change of runtime and not
  // by the look-up.
  EXPECT_FALSE(ServiceC::ApplicationIsQuitting());
  ServiceC* fresh = ServiceC::Instance();
  ASSERT_NE(fresh, nullptr);
  // Proves that the instance belongs to the new world and is no leftover pointer into the first.
  EXPECT_EQ(&fresh->gameObject().world(), &second.world());
  EXPECT_EQ(log.count(Level::Warning), 0);
}

}  // namespace
