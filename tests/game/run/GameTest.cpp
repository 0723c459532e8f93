/*
 * Plays runs of the game frame by frame and checks state, timer, health, nitro, score and pay-out
 * against worked numbers. A test usually builds a run, which starts in begin, lets the countdown
 * bring it to play, and then drives a number of frames at a set speed, distance per frame and
 * sideways position. Losing health or time changes the state only on a later frame, so tests step
 * the runtime before they look at it. Where init is called again, it starts a new run on the same
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Runtime.h"
#include "tests/game/run/RunFixture.h"

using run_fixture::Choices;
using run_fixture::RunTest;

namespace {

// At this step 60 frames make one second, which is how the frame counts below turn into seconds.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(RunTest, StartBuildsTheRunAndCountsDownForAboutTwoSecondsOfRealTime) {
  build({.night = true});
  EXPECT_EQ(game->getGameState(), eGameState::begin);
  // Game time almost stands still during the countdown, so the signs have to follow real time.
  EXPECT_FLOAT_EQ(engine::time().timeScale(), 0.00001f);
  EXPECT_EQ(music->inGame, 1);
  EXPECT_EQ(ads.entered, 1);
  EXPECT_FALSE(rain->activeSelf());
  ASSERT_NE(game->getPlayerCar(), nullptr);
  EXPECT_EQ(car().transform().position(), (engine::vec3{10, 0, 50}));
  EXPECT_EQ(world().findAllWithTag("Road").size(), 1u);
  EXPECT_EQ(world().findAllWithTag("CarShadow").size(), 0u);  // no shadows at night
  EXPECT_EQ(world().find("RoadLights")->transform().position(), (engine::vec3{0, 0, 0}));
  EXPECT_EQ(world().find("IACarSpawner")->transform().position(), (engine::vec3{10, 0, 100}));
  EXPECT_EQ(checkpoint->transform().position(), (engine::vec3{10, 0, 8000}));
  EXPECT_EQ(game->getTimer(), 60);
  EXPECT_EQ(game->getHealth(), 100);

  // The signs come up in order, half a second apart, and GO is gone as driving starts.
  std::vector<int> shown;
  int frames = 0;
  // The limit makes a countdown that never ends fail the checks below instead of hanging the test.
  while (game->getGameState() == eGameState::begin && frames < 1000) {
    t->frames(1);
    ++frames;
    // -1 stands for no sign at all.
    int sign = -1;
    for (int i = 0; i < 4; ++i) {
      const auto& ref = i == 0   ? countDown->_count_3
                        : i == 1 ? countDown->_count_2
                        : i == 2 ? countDown->_count_1
                                 : countDown->_count_go;
      if (ref->activeSelf()) sign = i;
    }
    // Only changes are recorded, so about 120 frames shrink to five entries. The body still
    // finishes on the frame that enters play, so the last entry shows the signs as driving starts.
    if (shown.empty() || shown.back() != sign) shown.push_back(sign);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, -1}));
  EXPECT_NEAR(frames * kFrame, 2.0, 0.1);
  EXPECT_EQ(game->getGameState(), eGameState::play);
  EXPECT_FLOAT_EQ(engine::time().timeScale(), 1.0f);
  EXPECT_NE(car().getComponent<engine::AudioSource>()->playSerial(), 0u);  // the engine sound starts with driving
}

TEST_F(RunTest, TheSequenceDecidesTheFirstRoadAndWhetherCowsCome) {
  // Seeds pick the sequence; every sequence starts with one piece of its first road laid
  // and cows only on 0 and 1.
  const eRoadType firstRoad[] = {eRoadType::RoadField, eRoadType::RoadFieldSem, eRoadType::RoadDesert2,
                                 eRoadType::RoadCity, eRoadType::RoadForest};
  build();
  std::set<int> sequences;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    engine::random().setSeed(seed);
    // Running init repeatedly on one world also shows that it clears up: with leftovers, the road
    // pieces and cows would add up from seed to seed.
    game->init();
    sequences.insert(game->GetSecuencia());
    const int sequence = game->GetSecuencia();
    ASSERT_GE(sequence, 0);
    ASSERT_LE(sequence, 4);
    EXPECT_EQ(game->getRoadCount(), 1);
    EXPECT_EQ(game->getRoadType(), firstRoad[sequence]) << "sequence " << sequence;
    EXPECT_EQ(world().findAllWithTag("Road").size(), 1u);
    EXPECT_EQ(world().findAllWithTag("cow").size(), sequence <= 1 ? 2u : 0u) << "sequence " << sequence;
  }
  // The seeds have to reach all five sequences, or some rows of the table would go unchecked.
  EXPECT_EQ(sequences.size(), 5u);
}

// Each case drives one second, 60 frames of 1 unit, close to a threshold: more than 150 for high
// speed, more than 100 and x below 8 for the oncoming side.
TEST_F(RunTest, ScoreAddsDistanceHighSpeedAndOncomingSideStrictlyAboveTheThresholds) {
  struct Case {
    eGameMode mode;
    float kph;
    float x;
    float distance, highSpeed, opposite;  // after 60 frames of 1 unit each
  };
  const Case cases[] = {
      {eGameMode::OneWay, 150, 10, 60, 0, 0},  // at the threshold: not high speed
      {eGameMode::OneWay, 151, 2, 60, 1, 0},   // the oncoming side counts only in TwoWay
      {eGameMode::TwoWay, 151, 7.9f, 60, 1, 60},
      {eGameMode::TwoWay, 151, 8, 60, 1, 0},  // x at 0.4 x AnchoRoad is not oncoming
      {eGameMode::TwoWay, 100, 2, 60, 0, 0},  // oncoming needs more than 100
  };
  for (const Case& c : cases) {
    build({.mode = c.mode});
    runCountDown();
    drive(60, c.kph, 1, c.x);
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " kph " << c.kph << " x " << c.x);
    EXPECT_FLOAT_EQ(game->getDistance(), c.distance);
    EXPECT_NEAR(game->getTotalHighSpeedTime(), c.highSpeed, 1e-4);
    EXPECT_FLOAT_EQ(game->getOppositeDistance(), c.opposite);
    // A unit of distance gives 1 point, a second of high speed 10 and an oncoming unit 2. The
    // TwoWay case at 7.9 scores 60 + 10 + 120 = 190.
    EXPECT_NEAR(game->getScore(), c.distance * 1 + c.highSpeed * 10 + c.opposite * 2, 1e-3);
    EXPECT_NEAR(game->getTimer(), 59, 1e-3);
  }
}

// The slow second ends the first streak at 4 s, so the next one counts 2 s by itself. The longest
// stays at 4 and the total is 4 + 2 = 6.
TEST_F(RunTest, AStreakEndsWhenSlowAndTheNextStartsFromZero) {
  build();
  runCountDown();
  drive(240, 200, 1);  // 4 s fast
  drive(60, 100, 1);   // a slow second
  EXPECT_NEAR(game->getLastHighSpeedTime(), 4, 1e-3);
  drive(120, 200, 1);  // 2 s fast
  EXPECT_NEAR(game->getLastHighSpeedTime(), 2, 1e-3);
  EXPECT_NEAR(game->getMaxHighSpeedTime(), 4, 1e-3);
  EXPECT_NEAR(game->getTotalHighSpeedTime(), 6, 1e-3);
}

TEST_F(RunTest, HealthNitroAndTimerHaveTheirBounds) {
  build();
  struct HealthCase {
    float start, crashKph, left;
  };
  // A crash at 130 takes 13 from 12 and stops at 0. A crash at 100 takes 10: 11 leaves 1, but 10.9
  // would leave 0.9 and gives 0, so a remainder below 1 counts as none.
  for (const HealthCase& c :
       {HealthCase{12, 130, 0}, HealthCase{10.9f, 100, 0}, HealthCase{100, 50, 95}, HealthCase{11, 100, 1}}) {
    game->init();
    // Inverts the rule to reach the starting health: for 12, a speed of 880 takes 88 from 100.
    game->reduceHealth((100 - c.start) * 10);  // a crash takes a tenth of its speed
    ASSERT_NEAR(game->getHealth(), c.start, 1e-3);
    game->reduceHealth(c.crashKph);
    EXPECT_NEAR(game->getHealth(), c.left, 1e-3) << c.start << " - " << c.crashKph;
  }

  game->init();
  // setNitro adds to the amount instead of replacing it, as -103 on a full 100 gives -3 below. The
  // overtakes fill 60 up to the cap of 100 and score 50 points each.
  game->setNitro(60);
  for (int i = 0; i < 10; ++i) game->addOvertake();
  EXPECT_EQ(game->getNitro(), 100);
  EXPECT_EQ(game->getOverTakes(), 10);
  EXPECT_EQ(game->getScore(), 500);
  game->setNitro(-103);
  EXPECT_EQ(game->getNitro(), -3);  // no lower bound here: the car stops burning at 0

  game->init();
  runCountDown();
  // 55 seconds at no speed and no distance leave about 5 on the timer and nothing on the score, so
  // the 1000 points below come from the gate alone.
  drive(55 * 60, 0, 0);
  EXPECT_NEAR(game->getTimer(), 5, 1e-2);
  game->addcheckPoint();  // the gate calls these two when the player passes
  game->addTime();
  // The time is set, not added: about 5 seconds left become exactly 30.
  EXPECT_EQ(game->getTimer(), 30);
  EXPECT_EQ(game->getCheckPointCount(), 1);
  EXPECT_EQ(game->getScore(), 1000);
}

TEST_F(RunTest, TheRaceEndsAtTheFinishWithABonusOnlyForTheWinner) {
  struct Case {
    int carIndex;
    bool ahead;
    float bonus;
  };
  // The bonus is 5000 times the car index, with index 0 paid like index 1: 2 gives 10000 and 5
  // gives 25000. A player who comes second gets nothing.
  for (const Case& c :
       {Case{0, true, 5000}, Case{1, true, 5000}, Case{2, true, 10000}, Case{5, true, 25000}, Case{5, false, 0}}) {
    build({.mode = eGameMode::Race, .carIndex = c.carIndex});
    engine::GameObject* opponent = world().findWithTag("IACarRace");
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->name(), "IACarRace");
    EXPECT_EQ(opponent->transform().position(), (engine::vec3{7.5f, 0.2f, 50}));
    EXPECT_EQ(car().transform().position(), (engine::vec3{12.5f, 0.2f, 50}));
    runCountDown();
    // ahead refers to the player, who finishes at 8000 with the opponent at 7000 or already at
    // 9000.
    opponent->transform().setPosition({7.5f, 0.2f, c.ahead ? 7000.0f : 9000.0f});
    car().transform().setPosition({12.5f, 0.2f, 8000});
    game->addcheckPoint();
    game->addcheckPoint();  // the bonus is paid once
    EXPECT_EQ(game->getPlayerWinRace(), c.ahead);
    EXPECT_EQ(game->getScore(), c.bonus) << "index " << c.carIndex;
    // Passing the finish settles the winner and the bonus at once, but the state changes only on
    // the next frame.
    EXPECT_EQ(game->getGameState(), eGameState::play);
    t->frames(1);
    EXPECT_EQ(game->getGameState(), eGameState::end);
    EXPECT_EQ(game->getTimer(), 60);  // a race keeps no time
  }
}

// A revive needs either a video that is ready or at least 10000 coins, so 9000 end the run. A race
// offers none, even with both at hand.
TEST_F(RunTest, RunningOutOffersARevivePaidByVideoOrCoinsOrEnds) {
  struct Case {
    eGameMode mode;
    bool byHealth;
    float coins;
    bool video;
    eGameState after;
  };
  const Case cases[] = {
      {eGameMode::OneWay, false, 9000, false, eGameState::end},
      {eGameMode::OneWay, false, 10000, false, eGameState::revive},
      {eGameMode::TwoWay, true, 0, true, eGameState::revive},
      {eGameMode::Race, true, 50000, true, eGameState::end},
  };
  for (const Case& c : cases) {
    build({.mode = c.mode});
    setCoins(c.coins);
    ads.rewardedReady = c.video;
    runCountDown();
    drive(10, 0, 1);
    if (c.byHealth) {
      // This takes 200 from a health of 100, and the frame after it notices the loss.
      game->reduceHealth(2000);
      t->frames(1);
    } else {
      // With the 10 frames before, this is just over the 60 seconds on the timer.
      drive(60 * 60, 0, 0);
    }
    EXPECT_EQ(game->getGameState(), c.after) << "coins " << c.coins;
    if (c.after == eGameState::revive) {
      // Time runs at normal speed here, so it is the state that holds the timer still, not a
      // stopped clock.
      EXPECT_FLOAT_EQ(engine::time().timeScale(), 1.0f);
      const float timer = game->getTimer();
      drive(60, 0, 0);  // nothing counts in the revive state
      EXPECT_EQ(game->getTimer(), timer);
    }
  }
}

// A revive lifts the timer to at least 60 and never cuts it. After 100 frames about 58.3 seconds
// remain and become 60, while the 90 from a checkpoint stay.
TEST_F(RunTest, AReviveRestoresHealthAndTheMinimumTimeAndCountsDownAgain) {
  struct Case {
    float checkpointTime;
    bool passCheckpoint;
    float timerAfter;
  };
  for (const Case& c : {Case{30, false, 60}, Case{90, true, 90}}) {
    build();
    setCoins(20000);
    // Set before addTime is called, which takes the new time from it.
    game->CheckpointTime = c.checkpointTime;
    runCountDown();
    drive(100, 0, 2);
    game->addOvertake();
    if (c.passCheckpoint) game->addTime();
    game->reduceHealth(2000);
    t->frames(1);
    ASSERT_EQ(game->getGameState(), eGameState::revive);
    // Read before the revive, since car() refers to a new car afterwards. The new one keeps this z
    // but returns to x 10.
    const float z = car().transform().position().z;
    const float score = game->getScore();
    engine::GameObject* oldCar = game->getPlayerCar();
    game->setRevive();
    EXPECT_NE(game->getPlayerCar(), oldCar);
    EXPECT_EQ(car().transform().position(), (engine::vec3{10, 0, z}));
    EXPECT_EQ(game->getHealth(), 100);
    // One frame runs between addTime and the revive, so the 90 has lost about 0.017 seconds.
    EXPECT_NEAR(game->getTimer(), c.timerAfter, 0.05);
    EXPECT_EQ(game->getGameState(), eGameState::begin);
    EXPECT_EQ(game->getScore(), score);
    EXPECT_EQ(game->getOverTakes(), 1);
    EXPECT_NEAR(runCountDown() * kFrame, 2.0, 0.1);
  }
}

TEST_F(RunTest, ThePayOutIsFlooredAndTheResultsAreReportedInOrder) {
  struct Case {
    bool night;
    float score;
    float coinsGained;
  };
  // At night the score is doubled before it is floored: 10.6 becomes 21.2 and pays 21, where
  // flooring first would pay 20. By day 999.9 pays 999.
  for (const Case& c : {Case{false, 999.9f, 999}, Case{true, 10.6f, 21}}) {
    build({.night = c.night});
    setCoins(100);
    runCountDown();
    // One frame at speed 0 that covers score units makes the distance the whole score.
    drive(1, 0, c.score);
    game->SavePlayerGameInfo();
    EXPECT_FLOAT_EQ(store->FindCoin()->Stock(), 100 + c.coinsGained);
    EXPECT_EQ(game->getEarnedCoins(), static_cast<int>(c.coinsGained));
    ASSERT_EQ(leaderboard->reports.size(), 4u);
    EXPECT_EQ(leaderboard->reports[0].rfind("score ", 0), 0u);
    EXPECT_EQ(leaderboard->reports[1].rfind("maxHighSpeedTime ", 0), 0u);
    EXPECT_EQ(leaderboard->reports[2].rfind("distance ", 0), 0u);
    EXPECT_EQ(leaderboard->reports[3].rfind("oppositeDistance ", 0), 0u);
    game->SavePlayerGameInfo();  // once per run, whoever asks again
    EXPECT_FLOAT_EQ(store->FindCoin()->Stock(), 100 + c.coinsGained);
    EXPECT_EQ(leaderboard->reports.size(), 4u);
    // init opens the next run, so saving pays and reports once more.
    game->init();
    runCountDown();
    drive(1, 0, 10);
    game->SavePlayerGameInfo();
    EXPECT_EQ(leaderboard->reports.size(), 8u) << "the next run pays again";
  }
}

TEST_F(RunTest, TheApplicationPausePausesOnlyACountdownOrDriving) {
  struct Case {
    eGameState state;
    bool watchingVideo;
    eGameState after;
  };
  for (const Case& c :
       {Case{eGameState::begin, false, eGameState::pause}, Case{eGameState::play, false, eGameState::pause},
        Case{eGameState::play, true, eGameState::play}, Case{eGameState::end, false, eGameState::end}}) {
    build();
    // build already leaves the run in begin, so only the other states have to be set.
    if (c.state != eGameState::begin) game->setGameState(c.state);
    // While a video is being watched, the application pause must leave the run as it is.
    game->setVioVideo(c.watchingVideo);
    game->onApplicationPause(false);  // a resume does nothing
    EXPECT_EQ(game->getGameState(), c.state);
    game->onApplicationPause(true);
    EXPECT_EQ(game->getGameState(), c.after);
    if (c.after == eGameState::pause) {
      EXPECT_EQ(engine::time().timeScale(), 0.0f);
    }
  }
}

TEST_F(RunTest, DebugModeCountsTheTimerUpAndNeverEnds) {
  build();
  game->_modoDebug = true;
  // build has already initialised the run without the flag, so init runs again to start the timer
  // at 0 instead of 60.
  game->init();
  EXPECT_EQ(game->getTimer(), 0);
  runCountDown();
  // This is five times the full health, and still the run goes on.
  game->reduceHealth(5000);
  drive(120, 0, 0);
  EXPECT_EQ(game->getGameState(), eGameState::play);
  EXPECT_NEAR(game->getTimer(), 2, 1e-3);
}

TEST_F(RunTest, TheNitroSoundPlaysAtThreeQuartersAndFadesAtOneVolumePerSecond) {
  build();
  runCountDown();
  auto* nitro = game->AudioSourceNitro->getComponent<engine::AudioSource>();
  // The serial changes when the source starts playing, so comparing it tells a new start from a
  // sound that goes on.
  const auto silent = nitro->playSerial();
  game->playBackNitroSound();
  EXPECT_FLOAT_EQ(nitro->volume, 0.75f);
  const auto played = nitro->playSerial();
  EXPECT_NE(played, silent);
  for (int i = 0; i < 30; ++i) {
    t->frames(1);
    // Each call lowers the volume by one frame's share, so the fade needs a call per frame: 30
    // frames take 0.5 from 0.75 and leave 0.25.
    game->StopBackNitroSound();
  }
  EXPECT_NEAR(nitro->volume, 0.25f, 1e-3);
  EXPECT_EQ(nitro->playSerial(), played);  // faded, not stopped or restarted
}

// A crash sounds as big as it was, by the speed the car came in at; the random number
// the pick once drew is still drawn, so that every later one stays where it was.
TEST_F(RunTest, ACrashSoundsAsBigAsTheSpeedItCameInAtAndTheRandomNumbersStayInStep) {
  build();
  runCountDown();
  // The three clips are empty but separate objects, so comparing pointers tells which one was
  // picked.
  const std::vector<engine::AudioClipPtr> sizes = {std::make_shared<engine::AudioClip>(),
                                                   std::make_shared<engine::AudioClip>(),
                                                   std::make_shared<engine::AudioClip>()};
  game->_crashSounds = sizes;
  auto* source = world().find("Game")->getComponent<engine::AudioSource>();
  const struct {
    float kph;
    std::size_t size;
  } cases[] = {{40, 0}, {110, 1}, {230, 2}, {-90, 1}};
  // The sign of the speed does not matter: -90 picks the middle sound, as 110 does.
  for (const auto& c : cases) {
    carController().speedometer.KPH = c.kph;
    // This is a copy of the generator, taken before the crash and moved on by one draw. The two
    // next numbers agree only if playCrashSound made that same single draw.
    engine::Random expected = t->runtime().random();
    expected.range(0, 3);
    game->playCrashSound();
    EXPECT_EQ(source->clip, sizes[c.size]) << c.kph;
    EXPECT_EQ(t->runtime().random().nextUInt(), expected.nextUInt()) << c.kph;
  }
}

}  // namespace
