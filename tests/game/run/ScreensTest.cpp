/*
 * Checks what a change of run state does around the run: the time scale, the ad hooks, the
 * countdown signs, the open screens and the master volume. The first two tests work on bare
 * objects in a TestRuntime. The ScreensTest cases call build() first, push the run from state to
 * state through game, and compare one snapshot of the four screens, often with the volume, after a
 * step.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/game/run/RunFixture.h"

using run_fixture::Choices;
using run_fixture::RunTest;

namespace {

// Which of the four screens exist at one moment. The defaulted equality compares them all at once,
// so a screen left open by mistake fails a test just as a missing one does.
struct Screens {
  bool inGame, options, revive, end;
  friend bool operator==(const Screens&, const Screens&) = default;
};

// Lets a failed EXPECT_EQ print the flags by name; GoogleTest would otherwise show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const Screens& s) {
  return out << "inGame " << s.inGame << " options " << s.options << " revive " << s.revive << " end " << s.end;
}

class ScreensTest : public RunTest {
 protected:
  Screens screens() const {
    return {gui->getGuiInGame() != nullptr, gui->getGuiInGameOptions() != nullptr, gui->getGuiRevive() != nullptr,
            gui->getGuiEndGame() != nullptr};
  }
  float volume() { return t->runtime().masterVolume(); }
};

TEST(GameStateTest, EachStateSetsTheTimeScaleAndTellsTheAds) {
  testing_support::TestRuntime t;
  run_fixture::RecordingAds ads;
  IRunAds::SetCurrent(&ads);
  struct Case {
    eGameState state;
    float timeScale;
    int entered, exited;
  };
  // begin slows time to a tiny but non-zero scale, while pause stops it at exactly 0. Only begin
  // reports an entry to the ads, and only pause and end report an exit.
  const Case cases[] = {
      {eGameState::begin, 0.00001f, 1, 0}, {eGameState::play, 1, 0, 0}, {eGameState::pause, 0, 0, 1},
      {eGameState::revive, 1, 0, 0},       {eGameState::end, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Reset on each pass, so the expected counts are those of one state and not running totals.
    ads.entered = ads.exited = 0;
    GameState state;
    state.setGameState(c.state);
    EXPECT_EQ(state.getGameState(), c.state);
    EXPECT_FLOAT_EQ(engine::time().timeScale(), c.timeScale) << gameStateName(c.state);
    EXPECT_EQ(ads.entered, c.entered) << gameStateName(c.state);
    EXPECT_EQ(ads.exited, c.exited) << gameStateName(c.state);
  }
  // ads is a local object, so the global pointer to it has to be cleared before the test returns.
  IRunAds::SetCurrent(nullptr);
}

TEST(CountDownTest, ShowsOneSignPerStepAndNoneOutsideThem) {
  testing_support::TestRuntime t;
  engine::GameObject& object = t.world().createObject("CountDown");
  auto& countDown = object.addComponent<CountDown>();
  // The order matters: the index in this array is the count that lights the sign, from "3" at 0 to
  // "go" at 3.
  engine::Ref<engine::GameObject>* signs[] = {&countDown._count_3, &countDown._count_2, &countDown._count_1,
                                              &countDown._count_go};
  for (auto* sign : signs) *sign = &t.world().createObject("Sign", &object.transform());
  t.frames(1);
  for (auto* sign : signs) EXPECT_FALSE((*sign)->activeSelf());
  // A count of 2 lights only _count_1. The values 4 and -1 match no index, so all four signs must
  // be off.
  for (int count : {0, 1, 2, 3, 4, -1}) {
    countDown.setCount(count);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*signs[i])->activeSelf(), i == count) << "count " << count << " sign " << i;
  }
}

TEST_F(ScreensTest, PauseThenResumeSwapsTheScreensAndRestoresTheVolume) {
  build();
  EXPECT_EQ(screens(), (Screens{true, false, false, false}));
  EXPECT_EQ(volume(), 1);
  runCountDown();
  game->setGameState(eGameState::pause);
  EXPECT_EQ(screens(), (Screens{false, true, false, false}));
  EXPECT_EQ(volume(), 0);
  game->setGameState(eGameState::begin);  // resume from the pause menu
  EXPECT_EQ(screens(), (Screens{true, false, false, false}));
  EXPECT_EQ(volume(), 1);
  // Divided by 60 frames a second, the result must lie between 1.9 and 2.1 s, so the resume runs a
  // whole countdown of about 114 to 126 frames.
  EXPECT_NEAR(runCountDown() / 60.0, 2.0, 0.1);
}

TEST_F(ScreensTest, ThePauseHidesTheCountdownDigitAndTheResumeCountsAgain) {
  build();
  t->frames(10);  // "3" is up
  ASSERT_TRUE(countDown->_count_3->activeSelf());
  game->setGameState(eGameState::pause);
  for (auto* sign : {&countDown->_count_3, &countDown->_count_2, &countDown->_count_1, &countDown->_count_go}) {
    EXPECT_FALSE((*sign)->activeSelf());
  }
  game->setGameState(eGameState::begin);
  t->frames(1);
  EXPECT_TRUE(countDown->_count_3->activeSelf());
}

TEST_F(ScreensTest, TheReviveOfferComesTwoSecondsLaterAtALowerVolume) {
  build();
  setCoins(20000);
  runCountDown();
  game->reduceHealth(5000);
  t->frames(1);
  ASSERT_EQ(game->getGameState(), eGameState::revive);
  EXPECT_FLOAT_EQ(volume(), 0.3f);
  // With the frame above this makes 111 frames, about 1.85 s and still short of the two seconds.
  // The 15 below bring it to 126 frames, or 2.1 s.
  t->frames(110);
  EXPECT_EQ(screens(), (Screens{true, false, false, false}));  // the crash stays in view
  t->frames(15);
  EXPECT_EQ(screens(), (Screens{false, false, true, false}));
  world().destroy(*gui->getGuiRevive());  // the offer removes itself when answered
  game->setRevive();
  EXPECT_EQ(screens(), (Screens{true, false, false, false}));
  EXPECT_EQ(volume(), 1);
}

TEST_F(ScreensTest, TheEndScreenGoesWithARestart) {
  build();
  runCountDown();
  game->setGameState(eGameState::end);
  EXPECT_EQ(screens(), (Screens{false, false, false, true}));
  game->init();
  EXPECT_EQ(screens(), (Screens{true, false, false, false}));
  // Counts the tagged objects, because getGuiInGame() alone would not reveal a second HUD left
  // over from the restart.
  EXPECT_EQ(world().findAllWithTag("HUD").size(), 1u);
}

TEST_F(ScreensTest, WithSoundOffNoStateTurnsTheVolumeOn) {
  build({.sound = false});
  EXPECT_EQ(volume(), 0);
  setCoins(20000);
  // With sound on, the tests above read 1 at begin and 0.3 at revive; here those states must leave
  // the volume at 0 too.
  for (eGameState s : {eGameState::play, eGameState::pause, eGameState::begin, eGameState::revive, eGameState::end}) {
    game->setGameState(s);
    EXPECT_EQ(volume(), 0) << gameStateName(s);
  }
}

}  // namespace
