/*
 * Plays runs through the fixture and answers the pause, revive and end screens by touch, by the
 * back key and by focus actions. The helpers turn a button's name into a screen point or hand an
 * action to the focus chain, then step frames so the game can react. Tests call start() first,
 * because it builds the run and sets the screen templates. After that the order of touches, ad
 * reports and frames matters, since several buttons and states appear only once an earlier step
 * has been handled.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/screens/EndGameScreen.h"
#include "content/screens/OptionsScreen.h"
#include "content/screens/ReviveScreen.h"
#include "engine/render/Camera.h"
#include "game/screens/ScreenFocus.h"
#include "tests/game/run/RunFixture.h"

namespace {

// The run's own screens as the run scene builds them, driven by taps where a player
// sees their buttons.
class RunScreensTest : public run_fixture::RunTest {
 protected:
  // The templates go in after build() and before the countdown, so they are in place before a test
  // pauses or ends the run.
  void start() {
    build();
    const content::screens::ScreenFrame frame{8.333f, 5};
    gui->GuiInGameOptionsType = content::screens::optionsScreenTemplate(frame);
    gui->GuiReviveType = content::screens::reviveScreenTemplate(frame);
    gui->GuiEndGameType = content::screens::endGameScreenTemplate(frame);
    runCountDown();
  }
  engine::Input& input() { return t->runtime().input(); }
  // Where a player sees the button, in pixels.
  engine::vec2 onScreen(const std::string& name) {
    engine::GameObject* button = world().find(name);
    EXPECT_NE(button, nullptr) << name << " is not on screen";
    // ASSERT macros can't be used in a function that returns a value, so a missing button records
    // a failure and gives a point outside the window instead of dereferencing null.
    if (!button) return {-100, -100};
    const engine::vec3 p =
        gui->gameObject().getComponent<engine::Camera>()->worldToScreenPoint(button->transform().position());
    return {p.x, p.y};
  }
  // A key's action on the screens as the last frame left them, then a frame.
  void key(FocusAction action) {
    ScreenFocus& focus = ScreenFocus::current();
    // Refreshing first makes the action work on the buttons now on screen, not on those of an
    // earlier screen.
    focus.refresh();
    focus.chain().take({action}, input());
    t->frames(1);
  }
  std::string focused() {
    ScreenFocus::current().refresh();
    const FocusButton* button = ScreenFocus::current().chain().focused();
    return button ? button->name : "";
  }
  // Press and release fall in separate frames because a button answers when the touch ends.
  void tap(const std::string& name) {
    input().pointerDown(9, onScreen(name));
    t->frames(1);
    input().pointerUp(9);
    t->frames(1);
  }
};

TEST_F(RunScreensTest, TheTouchThatPausedDoesNotResumeButResumeAndTheBackKeyDo) {
  start();
  // The finger goes down before the pause and lifts after it, so its release arrives while the
  // options screen is due. The run must stay paused through that release.
  input().pointerDown(1, {60, 740});  // the finger on the pause button, top left
  t->frames(1);
  game->setGameState(eGameState::pause);
  input().pointerUp(1);
  t->frames(3);
  EXPECT_EQ(game->getGameState(), eGameState::pause);
  ASSERT_NE(gui->getGuiInGameOptions(), nullptr);
  EXPECT_FALSE(world().find("btn_back")) << "the options scene's button is not in a run";
  EXPECT_EQ(world().find("Title")->getComponent<engine::TextMesh>()->text, "PAUSED");
  input().pointerDown(2, onScreen("btn_resume"));
  t->frames(2);
  EXPECT_EQ(game->getGameState(), eGameState::pause) << "a touch answers when it ends";
  input().pointerUp(2);
  t->frames(1);
  EXPECT_EQ(game->getGameState(), eGameState::begin);
  EXPECT_EQ(gui->getGuiInGameOptions(), nullptr);

  // The resumed run is back in the begin state, so the countdown is played through again before
  // the second pause.
  runCountDown();
  game->setGameState(eGameState::pause);
  t->frames(1);
  input().pressBackKey();
  t->frames(1);
  EXPECT_EQ(game->getGameState(), eGameState::begin);
}

TEST_F(RunScreensTest, TheReviveIsDeclinedByTheBackKeyAndTheEndPaysTheCoinsIn) {
  start();
  // With coins in stock the game offers a revive; without coins or a video it would go straight to
  // the end.
  setCoins(20000);
  drive(60, 200, 10);
  game->reduceHealth(5000);
  t->frames(1);
  ASSERT_EQ(game->getGameState(), eGameState::revive);
  // The revive state is set within a frame of the crash, but the screen is looked for only after
  // these further frames.
  t->frames(125);
  ASSERT_NE(gui->getGuiRevive(), nullptr);
  EXPECT_TRUE(world().find("btn_coins"));
  EXPECT_FALSE(world().find("btn_reward")) << "no video to offer";
  // Read before the revive is declined, because the end adds the earnings to the stock: 150 earned
  // would make it 20150.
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

TEST_F(RunScreensTest, ARunPlayedToItsEndRestartsFromTheEndScreenOnceTheAdsAnswered) {
  start();
  drive(60, 200, 10);
  game->reduceHealth(5000);  // no coins, no video: straight to the end
  t->frames(2);
  ASSERT_NE(gui->getGuiEndGame(), nullptr);
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"OnLose"}));
  EXPECT_FALSE(world().find("btn_restart")) << "hidden until the ads answer";
  // Even a report of false counts as an answer, and it is what brings the restart button up.
  ads.report(Placements::Lose, false);
  t->frames(1);
  tap("btn_restart");
  EXPECT_EQ(gui->getGuiEndGame(), nullptr);
  EXPECT_EQ(game->getGameState(), eGameState::begin);
  EXPECT_EQ(game->getScore(), 0);
}

TEST_F(RunScreensTest, ThePauseMenuIsWalkedByKeysAlongItsRowsAndColumns) {
  start();
  game->setGameState(eGameState::pause);
  t->frames(2);
  EXPECT_EQ(focused(), "btn_resume");
  // The steps trace a grid: sound and music on top, the input modes below them, resume and restart
  // at the bottom. Up twice from resume reaches sound, Right goes to music, and Down twice from
  // music passes inputmode2 to restart. Left then returns to resume.
  const struct {
    FocusAction key;
    const char* to;
  } walk[] = {{FocusAction::Up, "btn_inputmode1"}, {FocusAction::Up, "btn_sound"},
              {FocusAction::Right, "btn_music"},   {FocusAction::Down, "btn_inputmode2"},
              {FocusAction::Up, "btn_music"},      {FocusAction::Down, "btn_inputmode2"},
              {FocusAction::Down, "btn_restart"},  {FocusAction::Left, "btn_resume"}};
  const eInputMode scheme = Configuration::Instance().getInputMode().turnMode;
  for (const auto& step : walk) {
    key(step.key);
    EXPECT_EQ(focused(), step.to);
  }
  EXPECT_EQ(Configuration::Instance().getInputMode().turnMode, scheme) << "walking past the schemes chose none";
  // The walk ended on btn_resume, so this press resumes the run.
  key(FocusAction::Press);
  t->frames(1);
  EXPECT_EQ(game->getGameState(), eGameState::begin);
}

TEST_F(RunScreensTest, TheReviveIsDeclinedAndTheDoubledCoinsAcknowledgedByKeys) {
  start();
  setCoins(20000);
  // Set before the crash so that a rewarded video is on offer when the revive and end screens come
  // up.
  ads.rewardedReady = true;
  drive(60, 200, 10);
  game->reduceHealth(5000);
  t->frames(130);
  ASSERT_NE(gui->getGuiRevive(), nullptr);
  EXPECT_EQ(focused(), "btn_skip") << "the answer that keeps the coins";
  key(FocusAction::Back);
  t->frames(1);
  ASSERT_EQ(game->getGameState(), eGameState::end);
  ads.report(Placements::Lose, false);
  t->frames(1);
  EXPECT_EQ(focused(), "btn_restart");
  key(FocusAction::Up);
  EXPECT_EQ(focused(), "btn_doublecoins");
  key(FocusAction::Press);
  t->frames(1);
  // The doubled coins are confirmed only after the ad reports success, and the popup then takes
  // the focus from the end screen.
  ads.report(Placements::AdRewarded, true);
  t->frames(1);
  ASSERT_TRUE(world().find("popup_reward"));
  EXPECT_EQ(focused(), "popup_reward");
  key(FocusAction::Press);
  t->frames(1);
  EXPECT_FALSE(world().find("popup_reward")) << "Enter went on from the popup";
  EXPECT_TRUE(world().find("btn_restart"));
}

}  // namespace
