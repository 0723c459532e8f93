/*
 * Follows the revive offer from the crash to its answer: which buttons it shows, what coins or a
 * video buy, and how a refusal ends the run. crash() stops at the revive state, and offer() also
 * waits until the screen is due, so a test that must change something in between calls crash() and
 * waits by itself. The outcome is read from the game state, which is begin for a revived run and
 * end for one that was declined or could not be paid for.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using screen_fixture::ScreenTest;

class ReviveScreenTest : public ScreenTest {
 protected:
  // Out of health with this many coins; the offer comes two seconds later.
  void crash(float stock, bool video) {
    start();
    ads.rewardedReady = video;
    setCoins(stock);
    drive(1, 0, 100);
    game->reduceHealth(5000);
    t->frames(1);
  }
  void offer(float stock, bool video) {
    crash(stock, video);
    // With the frame in crash() this makes 126 frames, 2.1 s at 60 a second and so just past the
    // delay.
    t->frames(125);
  }
  float localX(const std::string& name) { return world().find(name)->transform().localPosition().x; }
};

TEST_F(ReviveScreenTest, TheOfferShowsTheWaysThatCanPay) {
  struct Case {
    float stock;
    bool video;
    bool coinsButton, videoButton;
  };
  const Case cases[] = {
      {20000, true, true, true},
      {10000, false, true, false},  // exactly the price
      {0, true, false, true},
  };
  // Side by side, each button keeps its own grid place; a button left alone moves to x = 0. With
  // 10000 coins and no video, btn_coins is therefore expected at 0 and not at coinsX.
  const float coinsX = screen_fixture::gridPosition(0).x, videoX = screen_fixture::gridPosition(1).x;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stock << " coins, video " << c.video);
    offer(c.stock, c.video);
    ASSERT_NE(gui->getGuiRevive(), nullptr);
    EXPECT_EQ(shown("btn_coins"), c.coinsButton);
    EXPECT_EQ(shown("btn_reward"), c.videoButton);
    if (c.coinsButton) { EXPECT_EQ(localX("btn_coins"), c.videoButton ? coinsX : 0.0f); }
    if (c.videoButton) { EXPECT_EQ(localX("btn_reward"), c.coinsButton ? videoX : 0.0f); }
    EXPECT_EQ(world().findObjectOfType<GuiRevive>()->_coins->text, "10,000");
    EXPECT_EQ(game->getGameState(), eGameState::revive);
  }
}

TEST_F(ReviveScreenTest, WithNeitherTheOfferClosesAtOnceAndTheEndOpens) {
  // 20000 coins are enough to enter the revive state. The drop to 9999, one below the price,
  // leaves no way to pay by the time the offer opens.
  crash(20000, false);
  ASSERT_EQ(game->getGameState(), eGameState::revive);
  setCoins(9999);  // spent meanwhile
  t->frames(125);
  EXPECT_EQ(gui->getGuiRevive(), nullptr);
  EXPECT_EQ(game->getGameState(), eGameState::end);
  EXPECT_EQ(log.countContaining("goReviveNo()"), 1);
  EXPECT_NE(gui->getGuiEndGame(), nullptr);
}

TEST_F(ReviveScreenTest, PayingWithCoinsTakesThePriceOnceAndGoesOn) {
  offer(10000, false);
  tap(std::vector<std::string>{"btn_coins", "btn_skip"});  // one answer, whatever else the frame holds
  // The stock was exactly the price, so one payment leaves 0. The skip pressed in the same frame
  // must not end the revived run.
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(game->getGameState(), eGameState::begin);
  EXPECT_EQ(game->getHealth(), 100);
  EXPECT_EQ(gui->getGuiRevive(), nullptr);
  EXPECT_EQ(log.countContaining("goReviveYesCoins()"), 1);
  EXPECT_EQ(log.countContaining("goReviveNo()"), 0);
  EXPECT_EQ(log.countContaining("OnPointerUp"), 1);
  EXPECT_TRUE(ads.listeners.empty());
}

TEST_F(ReviveScreenTest, CoinsSpentBeforeTheTapNeverGoBelowZero) {
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "video left" : "no video");
    offer(10000, video);
    // The coins covered the price when the offer opened, so the stock has to be checked again at
    // the tap.
    setCoins(4000);
    tap("btn_coins");
    // Still 4000, plus the run's pay-out when the run ended.
    EXPECT_EQ(coins(), 4000 + (video ? 0 : game->getEarnedCoins()));
    // With a video left the offer stays open and the run is not yet paid out, so the balance is
    // still 4000. Without one the run ends and its earnings are added.
    if (video) {
      EXPECT_FALSE(shown("btn_coins"));
      EXPECT_EQ(localX("btn_reward"), 0.0f) << "only the video is left";
      EXPECT_EQ(game->getGameState(), eGameState::revive);
    } else {
      EXPECT_EQ(game->getGameState(), eGameState::end);
    }
  }
}

TEST_F(ReviveScreenTest, AWatchedVideoRevivesAndTheOfferWaitsForItAlone) {
  struct Case {
    bool watched;
    eGameState after;
  };
  for (const Case c : {Case{true, eGameState::begin}, Case{false, eGameState::end}}) {
    SCOPED_TRACE(c.watched ? "watched" : "closed early");
    offer(0, true);
    ads.report(Placements::AdRewarded, true);  // someone else's video: ignored
    EXPECT_NE(gui->getGuiRevive(), nullptr);
    tap("btn_reward");
    EXPECT_TRUE(game->getVioVideo());
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowRewarded"}));
    // At other times either of these declines the offer and ends the run; here both must do
    // nothing until the report arrives.
    back();
    tap("btn_skip");
    EXPECT_EQ(game->getGameState(), eGameState::revive) << "touches and the back key wait for the video";
    ads.report(Placements::AdRewarded, c.watched);
    EXPECT_FALSE(game->getVioVideo());
    EXPECT_EQ(game->getGameState(), c.after);
    EXPECT_EQ(gui->getGuiRevive(), nullptr);
    // Reports are logged even when ignored. The other screen's report above had the result True,
    // so a watched video makes two such lines, while False appears only once.
    EXPECT_EQ(log.countContaining(std::string("SKVL: GuiRevive - OnAdClose() placement: AdRewarded result: ") +
                                  (c.watched ? "True" : "False")),
              c.watched ? 2 : 1);
  }
}

TEST_F(ReviveScreenTest, ANewRunNeverKeepsAStaleVideoFlag) {
  offer(0, true);
  tap("btn_reward");
  ASSERT_TRUE(game->getVioVideo());
  world().destroy(*gui->getGuiRevive());  // gone before the report, as with a scene change
  game->init();
  // The screen that would have received the report is gone, so the new run itself has to clear the
  // flag.
  EXPECT_FALSE(game->getVioVideo());
  runCountDown();
  t->runtime().application().setPaused(true);
  t->frames(1);
  EXPECT_EQ(game->getGameState(), eGameState::pause) << "focus loss pauses again";
}

TEST_F(ReviveScreenTest, DecliningByTapOrBackKeyEndsTheRun) {
  for (bool byKey : {false, true}) {
    offer(20000, true);
    // Emptied once the offer is up, so that a btn_skip line can only come from the answer itself.
    log.clear();
    if (byKey) {
      back();
    } else {
      tap("btn_skip");
    }
    EXPECT_EQ(game->getGameState(), eGameState::end);
    EXPECT_EQ(coins(), 20000 + game->getEarnedCoins()) << "paid in by the end screen";
    EXPECT_EQ(log.countContaining("btn_skip"), byKey ? 0 : 1) << "the name hit is logged";
  }
}

}  // namespace
