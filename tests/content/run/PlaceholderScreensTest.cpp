/*
 * Runs the placeholder pause, revive and end screens inside a full run, with touches and the back
 * key as the only answers. The fixture hands the three templates to the run's gui after build()
 * and before the countdown, and the tests then push the game through its states and read back
 * which screen exists.
 */
#include <gtest/gtest.h>

#include "content/run/PlaceholderScreens.h"
#include "tests/game/run/RunFixture.h"

namespace {

class PlaceholderScreensTest : public run_fixture::RunTest {
 protected:
  void start() {
    build();
    gui->GuiInGameOptionsType = content::placeholderPauseScreenTemplate();
    gui->GuiReviveType = content::placeholderReviveScreenTemplate();
    gui->GuiEndGameType = content::placeholderEndScreenTemplate();
    runCountDown();
  }
  engine::Input& input() { return t->runtime().input(); }
};

TEST_F(PlaceholderScreensTest, TheTouchThatPausedDoesNotResumeButTheNextOneDoes) {
  start();
  input().pointerDown(1, {640, 700});  // the finger on the pause button
  t->frames(1);
  game->setGameState(eGameState::pause);
  input().pointerUp(1);
  // The lift belongs to a touch that began before the pause, so the state must hold through these
  // frames.
  t->frames(3);
  EXPECT_EQ(game->getGameState(), eGameState::pause);
  input().pointerDown(2, {640, 384});
  t->frames(2);
  EXPECT_EQ(game->getGameState(), eGameState::pause);  // a touch answers when it ends
  input().pointerUp(2);
  t->frames(1);
  EXPECT_EQ(game->getGameState(), eGameState::begin);
  EXPECT_EQ(gui->getGuiInGameOptions(), nullptr);
}

TEST_F(PlaceholderScreensTest, TheReviveIsDeclinedByTheBackKeyAndTheEndPaysTheCoinsIn) {
  start();
  setCoins(20000);
  drive(60, 200, 10);
  game->reduceHealth(5000);
  t->frames(1);
  ASSERT_EQ(game->getGameState(), eGameState::revive);
  t->frames(125);
  ASSERT_NE(gui->getGuiRevive(), nullptr);
  // The earnings are read before the back key ends the run, so the stock can be compared with
  // 20000 plus this amount.
  const int earned = game->getEarnedCoins();
  EXPECT_GT(earned, 0);
  input().pressBackKey();
  t->frames(2);
  EXPECT_EQ(game->getGameState(), eGameState::end);
  EXPECT_EQ(gui->getGuiRevive(), nullptr);
  EXPECT_NE(gui->getGuiEndGame(), nullptr);
  EXPECT_FLOAT_EQ(store->FindCoin()->Stock(), 20000.0f + static_cast<float>(earned));
  EXPECT_EQ(leaderboard->reports.size(), 4u);
}

}  // namespace
