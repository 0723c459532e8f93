/*
 * Checks how pay-out values become leaderboard reports, when the player is signed in for them, and
 * when the boards are shown. A fake service is installed through the service locator, and the
 * manager created after it talks to that fake. Sign-in and report answers are posted to the
 * main-thread queue, so the tests check first what a call does at once and then, after running
 * frames, what came of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/MainThreadQueue.h"
#include "game/common/Logger.h"
#include "game/launch/GameServicesManager.h"
#include "game/launch/LeaderboardIds.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

using Status = services::ILeaderboardService::SignInStatus;

// Records what the game asks and answers on the next frame, as a platform would.
class FakeLeaderboards : public services::ILeaderboardService {
 public:
  // Both answers are read when the queued task runs, not when the call is made, so a test sets
  // them before it runs a frame.
  Status signInAnswer = Status::Success;
  bool reportAnswer = true;
  bool signedIn = false;
  int activations = 0, signIns = 0, shows = 0;
  // Board and value in call order, filled during the call itself, so the list can be checked
  // before the answer has come.
  std::vector<std::pair<std::string, int>> reports;

  // Counts only activations that ask for debug logging, so the expected counts also prove the
  // flag.
  void activate(bool debugLogging) override { activations += debugLogging ? 1 : 0; }
  bool isSignedIn() const override { return signedIn; }
  void signIn(std::function<void(Status)> done) override {
    ++signIns;
    // signedIn changes just before done runs, so a report made from inside done already finds the
    // player signed in.
    engine::mainThread().post([this, done] {
      signedIn = signInAnswer == Status::Success;
      done(signInAnswer);
    });
  }
  void reportScore(int value, const std::string& boardId, std::function<void(bool)> done) override {
    reports.emplace_back(boardId, value);
    engine::mainThread().post([this, done] { done(reportAnswer); });
  }
  void showLeaderboards() override { ++shows; }
};

struct Fixture {
  testing_support::TestRuntime t;
  std::shared_ptr<FakeLeaderboards> service = std::make_shared<FakeLeaderboards>();
  // Has to follow service, which the lambda copies while the members are built in order, and is in
  // place before the constructor body adds the manager.
  services::ServiceLocator::Scope scope{[this] {
    services::Services s;
    s.leaderboards = service;
    return s;
  }()};
  GameServicesManager* manager;

  Fixture() {
    t.world().createObject("Logger").addComponent<Logger>();
    manager = &t.world().createObject("LeaderBoard").addComponent<GameServicesManager>();
  }
  void payOut(float score, float streak, float distance, float opposite) {
    manager->reportScore(score);
    manager->reportMaxHighSpeedTime(streak);
    manager->reportDistance(distance);
    manager->reportOppositeDistance(opposite);
  }
};

TEST(GameServicesManagerTest, ReportsRoundHalvesToEvenAndDropWhatNoIntCanHold) {
  const double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::optional<int> reported;
  };
  // Ties go to the even neighbour: 812.5 gives 812, 813.5 gives 814. 2147483647 is the largest int
  // and still passes, while one more, like NaN and the infinities, gives no value instead of a
  // wrapped or clamped one.
  const Case cases[] = {
      {812.5, 812},       {813.5, 814}, {2.5, 2},           {3.5, 4},   {-0.5, 0},
      {-1.5, -2},         {812.4, 812}, {812.6, 813},       {0, 0},     {2147483647.0, std::numeric_limits<int>::max()},
      {1e12, {}},         {-1e12, {}},  {std::nan(""), {}}, {kInf, {}}, {-kInf, {}},
      {2147483648.0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GameServicesManager::ReportedValue(c.value), c.reported) << c.value;
}

TEST(GameServicesManagerTest, SignedInAPayOutMakesFourReportsInOrderAtOnce) {
  Fixture f;
  EXPECT_EQ(f.service->activations, 1);
  f.service->signedIn = true;
  testing_support::LogCapture log;
  // The halves are exact in a float, so they are true ties: 41.5 goes up to 42 and 812.5 down to
  // 812.
  f.payOut(812.5f, 41.5f, 5000.2f, 813.5f);
  const std::vector<std::pair<std::string, int>> expected = {
      {LeaderboardIds::leaderboard_best_score, 812},
      {LeaderboardIds::leaderboard_max_high_speed_time, 42},
      {LeaderboardIds::leaderboard_total_distance, 5000},
      {LeaderboardIds::leaderboard_total_opposite_distance, 814},
  };
  // No frame has run since the pay-out, so the reports went out within the calls themselves; only
  // their answers need the next frame.
  EXPECT_EQ(f.service->reports, expected);
  EXPECT_EQ(f.service->signIns, 0);
  f.t.frames(1);
  EXPECT_EQ(log.countContaining("SKVL: GameServicesManager - Score reported: True"), 4);
}

TEST(GameServicesManagerTest, NotSignedInEachReportSignsInItselfAndADroppedValueSignsInNot) {
  // reports is 3 after a good sign-in, not 4, because the pay-out below holds one NaN. reported is
  // null where no report is made, and its check is then skipped.
  struct Case {
    Status signIn;
    bool reportAnswer;
    std::size_t reports;
    const char* completed;
    const char* reported;
  };
  const Case cases[] = {
      {Status::Success, true, 3, "Connection completed: Success", "Score reported: True"},
      {Status::Success, false, 3, "Connection completed: Success", "Score reported: False"},
      {Status::InternalError, true, 0, "Connection completed: InternalError", nullptr},
      {Status::Canceled, true, 0, "Connection completed: Canceled", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    Fixture f;
    f.service->signInAnswer = c.signIn;
    f.service->reportAnswer = c.reportAnswer;
    testing_support::LogCapture log;
    f.payOut(100, std::nanf(""), 200, 300);
    EXPECT_EQ(f.service->signIns, 3);
    EXPECT_EQ(log.countContaining("SKVL: GameServicesManager - Connect"), 3);
    EXPECT_EQ(log.countContaining("Not a reportable value for leaderboard_max_high_speed_time"), 1);
    EXPECT_TRUE(f.service->reports.empty());
    // One frame brings the sign-in answer, which sends the report, and the second brings the
    // answer to that report.
    f.t.frames(2);
    EXPECT_EQ(log.countContaining(c.completed), 3);
    EXPECT_EQ(f.service->reports.size(), c.reports);
    if (c.reported) {
      EXPECT_EQ(log.countContaining(c.reported), 3);
    }
  }
}

TEST(GameServicesManagerTest, OpenLeaderboardShowsTheBoardsOnlyWhenSignedIn) {
  for (const Status status : {Status::Success, Status::InternalError}) {
    Fixture f;
    f.service->signInAnswer = status;
    testing_support::LogCapture log;
    f.manager->OpenLeaderboard();
    EXPECT_EQ(log.countContaining("SKVL: GameServicesManager - Open Leaderboard"), 1);
    // While signed out the call only starts a sign-in; the boards follow from its answer a frame
    // later.
    EXPECT_EQ(f.service->shows, 0);
    f.t.frames(1);
    EXPECT_EQ(f.service->shows, status == Status::Success ? 1 : 0);
    f.manager->OpenLeaderboard();  // signed in by now, or asked again
    EXPECT_EQ(f.service->shows, status == Status::Success ? 2 : 0);
    // After a success the second call shows the boards at once and needs no new sign-in. After a
    // failure it signs in again, which makes 2.
    EXPECT_EQ(f.service->signIns, status == Status::Success ? 1 : 2);
  }
}

TEST(GameServicesManagerTest, TheFirstManagerIsKeptAndEveryOneActivatesTheService) {
  Fixture f;
  // The fixture already made a manager, so this one is a duplicate: it does not become the
  // instance, yet it still activates the service.
  GameServicesManager& second = f.t.world().createObject("LeaderBoard").addComponent<GameServicesManager>();
  EXPECT_EQ(GameServicesManager::GetInstance(), f.manager);
  EXPECT_NE(&second, f.manager);
  EXPECT_EQ(f.service->activations, 2);
}

}  // namespace
