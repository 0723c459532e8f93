#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "game/common/Configuration.h"
#include "game/common/NumberFormat.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using screen_fixture::ScreenTest;

class EndGameScreenTest : public ScreenTest {
 protected:
  std::string text(const std::string& name) {
    for (auto* label : world().findObjectsOfType<engine::TextMesh>(true)) {
      if (label->gameObject().name() == name) return label->text;
    }
    return "(none)";
  }
  LabelsGuiEndGame& labels() { return *world().findObjectOfType<LabelsGuiEndGame>(true); }
  // The coins in the progress file on disk.
  std::string savedProgress() { return engine::files::readWhole(t->dataDir() + "/progress.json").value_or(""); }
};

// Day run: c = 1; the fixture scores 1 a unit, 10 a high-speed second, 2 more a unit on
// the oncoming side, 50 an overtake, 1000 a checkpoint and 5000 for a won race.
TEST_F(EndGameScreenTest, TheResultsTextsAndFormats) {
  start({.mode = eGameMode::TwoWay});
  drive(120, 200, 10.4f, 2);  // 2 s at high speed on the oncoming side: 1248 units
  game->addOvertake();
  game->addcheckPoint();
  game->setGameState(eGameState::end);
  t->frames(1);
  const float score = game->getScore();  // 1248 + 2 x 1248 + 20 + 50 + 1000
  struct Row {
    const char* label;
    std::string expected;
  };
  const Row rows[] = {
      {"LabelGameOver", "Game Over"},
      {"LabelCheckPoint", "CheckPoints"},
      {"InfoLabelCheckpoints", "1"},
      {"MoneyLabelCheckpoints", "1,000"},
      {"InfoLabelDistance", "1.2 Km"},
      {"InfoLabelOppositeDistance", "1.2 Km"},
      {"InfoLabelHighSpeedTime", "2.0s"},
      {"InfoLabelOverTakes", "1"},
      {"MoneyLabelDistance", "1,248"},
      {"MoneyLabelOppositeDistance", "2,496"},
      {"MoneyLabelHighSpeedTime", "20"},
      {"MoneyLabelOverTakes", "50"},
      {"LabelScore", "score " + NumberFormat::n0(score)},
      {"LabelMoney", "total " + NumberFormat::n0(game->getEarnedCoins())},
  };
  EXPECT_NEAR(score, 4814, 1);
  for (const Row& row : rows) EXPECT_EQ(text(row.label), row.expected) << row.label;
  EXPECT_EQ(labels().getTotalScore(), game->getEarnedCoins());
}

TEST_F(EndGameScreenTest, ARaceWonOrLostAndTheCarIndexFactor) {
  struct Case {
    bool win;
    int carIndex;
    bool night;
    const char* gameOver;
    const char* checkpointMoney;
    const char* ads;
  };
  const Case cases[] = {
      {true, 0, false, "You Win", "5,000", "OnWin"},  // index below 2 counts as 1
      {true, 3, false, "You Win", "15,000", "OnWin"},
      {true, 3, true, "You Win", "30,000", "OnWin"},  // c = 2 at night
      {false, 3, false, "You Lose", "0", "OnLose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameOver + std::string(" car ") + std::to_string(c.carIndex));
    start({.mode = eGameMode::Race, .night = c.night, .carIndex = c.carIndex});
    drive(1, 100, 10);
    if (!c.win) world().findWithTag("IACarRace")->transform().setPosition({5, 0, 5000});
    game->addcheckPoint();
    t->frames(1);  // the race ends at its checkpoint
    ASSERT_EQ(game->getGameState(), eGameState::end);
    EXPECT_EQ(text("LabelGameOver"), c.gameOver);
    EXPECT_EQ(text("LabelCheckPoint"), "Win Race");
    EXPECT_EQ(text("InfoLabelCheckpoints"), "");
    EXPECT_EQ(text("MoneyLabelCheckpoints"), c.checkpointMoney);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{c.ads}));
  }
}

TEST_F(EndGameScreenTest, TheButtonsWaitForTheAdsAndTheRunIsPaidOnce) {
  start();
  setCoins(100);
  endRun(1234);
  EXPECT_EQ(coins(), 1334) << "paid as the screen opens";
  EXPECT_NE(savedProgress().find("1334"), std::string::npos);
  EXPECT_FALSE(shown("Botonera"));
  EXPECT_FALSE(shown("btn_doublecoins")) << "no video to offer";
  tap("btn_restart");  // hidden: nothing
  EXPECT_EQ(game->getGameState(), eGameState::end);
  ads.report(Placements::AdInterstitial, true);
  EXPECT_FALSE(shown("Botonera"));
  ads.report(Placements::Lose, true);
  EXPECT_TRUE(shown("Botonera"));
  game->SavePlayerGameInfo();  // a second pay-out of the same run is refused
  EXPECT_EQ(coins(), 1334);
  EXPECT_EQ(leaderboard->reports.size(), 4u);

  tap("btn_restart");
  EXPECT_EQ(gui->getGuiEndGame(), nullptr);
  EXPECT_TRUE(ads.listeners.empty());
  runCountDown();
  endRun(100);
  EXPECT_EQ(coins(), 1434) << "the next run pays again";
}

TEST_F(EndGameScreenTest, DoubleCoinsForAWatchedVideoSavedAtOnceAndOnlyOnce) {
  start();
  ads.rewardedReady = true;
  setCoins(0);
  endRun(12345);
  ads.report(Placements::Lose, false);
  ASSERT_TRUE(shown("btn_doublecoins"));
  tap("btn_doublecoins");
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"OnLose", "ShowRewarded"}));
  for (const char* hidden : {"Botonera", "Labels", "btn_doublecoins", "popup_reward"}) EXPECT_FALSE(shown(hidden));
  EXPECT_EQ(log.countContaining("SKVL: GuiEndGame - CoinsRewards()"), 1);
  EXPECT_EQ(log.countContaining("SKVL: GuiEndGame - HideContent()"), 1);

  ads.report(Placements::AdRewarded, true);
  EXPECT_EQ(coins(), 24690);
  EXPECT_NE(savedProgress().find("24690"), std::string::npos) << "on disk before any later save";
  EXPECT_TRUE(shown("popup_reward"));
  EXPECT_EQ(text("Text_Popup_Reward"), "12345");
  EXPECT_EQ(text("LabelMoney"), "total 24690") << "plain digits";
  EXPECT_EQ(log.countContaining("SKVL: GuiEndGame - OnAdClose() placement: AdRewarded result: True"), 1);
  EXPECT_EQ(log.countContaining("SKVL: LabelsGuiEndGame - doubleCoins()"), 1);
  ads.report(Placements::AdRewarded, true);  // not asked for again: nothing
  EXPECT_EQ(coins(), 24690);

  back();  // the popup closes first
  EXPECT_FALSE(shown("popup_reward"));
  EXPECT_TRUE(shown("Labels"));
  EXPECT_TRUE(shown("Botonera"));
  EXPECT_FALSE(shown("btn_doublecoins")) << "the coins double once per end screen";
  EXPECT_EQ(log.countContaining("ShowContent()"), 1);
}

// The rows are whole coins that add up to what the store is paid, the score's coins
// rounded down once: 100.6 + 201.2 + 0.17 makes 301, where rounding each row made 302.
// Doubled by the reward, the rows double with the total.
TEST_F(EndGameScreenTest, TheCoinRowsAddUpToThePaymentAlsoWhenDoubled) {
  start({.mode = eGameMode::TwoWay});
  ads.rewardedReady = true;
  setCoins(0);
  drive(1, 200, 100.6f, 2);  // a frame at high speed on the oncoming side
  game->setGameState(eGameState::end);
  t->frames(1);
  ASSERT_EQ(game->getEarnedCoins(), 301);
  const char* rows[] = {"MoneyLabelDistance", "MoneyLabelHighSpeedTime", "MoneyLabelOverTakes",
                        "MoneyLabelOppositeDistance", "MoneyLabelCheckpoints"};
  const auto rowSum = [&] {
    int sum = 0;
    for (const char* row : rows) sum += std::stoi(text(row));
    return sum;
  };
  EXPECT_EQ(rowSum(), 301);
  EXPECT_EQ(text("LabelMoney"), "total 301");
  EXPECT_EQ(coins(), 301);
  ads.report(Placements::Lose, false);
  tap("btn_doublecoins");
  ads.report(Placements::AdRewarded, true);
  EXPECT_EQ(coins(), 602);
  EXPECT_EQ(rowSum(), 602);
  EXPECT_EQ(text("MoneyLabelDistance"), std::to_string(2 * 100));
  EXPECT_EQ(text("LabelMoney"), "total 602");
}

// A run that beats the player's best says so; one that does not, does not.
TEST_F(EndGameScreenTest, ARunThatBeatsTheBestScoreSaysNewBest) {
  struct Case {
    float score;
    const char* says;
  } cases[] = {{1234, "new best"}, {1000, ""}, {1235, "new best"}, {1235, ""}};
  start();
  for (const Case& c : cases) {
    endRun(c.score);
    EXPECT_EQ(text("LabelNewBest"), c.says) << c.score;
    ads.report(Placements::Lose, true);
    tap("btn_restart");
    runCountDown();
  }
  EXPECT_EQ(Configuration::Instance().getBestScore(), 1235);
}

TEST_F(EndGameScreenTest, AVideoNotWatchedOrSomeoneElsesRewardChangesNothing) {
  start();
  ads.rewardedReady = true;
  setCoins(0);
  endRun(500);
  game->setVioVideo(true);
  ads.report(Placements::AdRewarded, true);  // before any ask of ours: another screen's video
  EXPECT_EQ(coins(), 500);
  EXPECT_FALSE(game->getVioVideo()) << "no video plays any more";
  tap("btn_doublecoins");
  ads.report(Placements::AdRewarded, false);
  EXPECT_EQ(coins(), 500);
  EXPECT_TRUE(shown("Labels"));
  EXPECT_TRUE(shown("Botonera"));
  EXPECT_FALSE(shown("popup_reward"));
}

TEST_F(EndGameScreenTest, OnlyATapThatBeganOnTheEndScreenPresses) {
  start();
  ads.rewardedReady = true;  // both ways offered: the coin button stays where the restart will be
  setCoins(20000);
  drive(1, 0, 100);
  game->reduceHealth(5000);
  t->frames(130);
  ASSERT_NE(gui->getGuiRevive(), nullptr);
  // A finger comes down on the revive offer (where the end screen's restart will be)...
  const engine::vec2 finger = onScreen("btn_coins");
  input().pointerDown(1, finger);
  t->frames(1);
  back();  // ...the offer is declined and the end screen opens under the finger
  ASSERT_NE(gui->getGuiEndGame(), nullptr);
  ads.report(Placements::Lose, false);
  t->frames(1);
  ASSERT_NEAR(glm::distance(onScreen("btn_restart"), finger), 0, 1e-3);
  input().pointerUp(1);
  t->frames(1);
  EXPECT_EQ(game->getGameState(), eGameState::end) << "the tap began before the screen";
  tap("btn_restart");
  EXPECT_EQ(game->getGameState(), eGameState::begin);
}

TEST_F(EndGameScreenTest, TheBackKeyLeavesForTheCarSelectionWhenItExists) {
  start();
  world().markSurvivesSceneLoad(music->gameObject());  // the music player is long-lived
  endRun();
  back();  // no car selection yet: logged, the screen stays
  EXPECT_NE(gui->getGuiEndGame(), nullptr);
  EXPECT_EQ(music->menu, 0);
  registerScenes({SceneNames::SceneCarSelection});
  back();
  EXPECT_EQ(music->menu, 1);
  EXPECT_EQ(world().activeSceneName(), SceneNames::SceneCarSelection);
}

}  // namespace
