/*
 * Opens each menu and in-run screen in six window sizes and checks its layout through the camera.
 * open() rebuilds the run for one window size, the test then brings up one screen, and
 * checkButtons() steps two frames, inspects the boxes and texts in the world and returns the
 * number of buttons. That returned count is compared with the number the screen should offer, so a
 * button that fails to appear is caught as well as one that is misplaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/screens/EndGameScreen.h"
#include "content/screens/InputSelectionScreen.h"
#include "content/screens/OptionsScreen.h"
#include "content/screens/ReviveScreen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/launch/PrivacyManager.h"
#include "game/screens/ScreenFocus.h"
#include "tests/game/run/RunFixture.h"

namespace {

// 8.333 to 5 is the same proportion as 1280 to 768, the first window in kWindows; the other
// windows differ from the shape the templates are built with.
const content::screens::ScreenFrame kFrame{8.333f, 5};

struct WindowSize {
  int width, height;
};
// Width over height runs from about 0.56 (720x1280) to about 2.39 (3440x1440), so both tall and
// very wide windows are covered.
const WindowSize kWindows[] = {{1280, 768}, {720, 1280}, {1920, 1080}, {2560, 1080}, {3440, 1440}, {1080, 1920}};

// Every button of each screen as a player meets it, in windows of every shape: wholly
// inside the window, in the shape it is laid out with, and a tap at its middle presses
// that button and no other.
class ScreenLayoutTest : public run_fixture::RunTest {
 protected:
  // Called afresh before each screen, so that the state one screen needed does not carry into the
  // next. The window size and the three templates are in place before the countdown runs, and so
  // before a test changes the game state or the health.
  void open(const WindowSize& window) {
    build();
    t->runtime().screen().width = window.width;
    t->runtime().screen().height = window.height;
    gui->GuiInGameOptionsType = content::screens::optionsScreenTemplate(kFrame);
    gui->GuiReviveType = content::screens::reviveScreenTemplate(kFrame);
    gui->GuiEndGameType = content::screens::endGameScreenTemplate(kFrame);
    runCountDown();
  }

  // The buttons on screen now, checked; returns how many.
  int checkButtons(const WindowSize& window) {
    t->frames(2);  // anchored groups settle when the screen starts
    const engine::Camera& camera = *gui->gameObject().getComponent<engine::Camera>();
    int buttons = 0;
    for (engine::BoxCollider* box : world().findObjectsOfType<engine::BoxCollider>()) {
      const std::string& name = box->gameObject().name();
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      if (name.rfind("btn_", 0) != 0) continue;
      ++buttons;
      const engine::Transform& tr = box->transform();
      // The tolerance is a thousandth of the height scale, so it holds for large and small buttons
      // alike.
      EXPECT_NEAR(tr.lossyScale().x, tr.lossyScale().y, 1e-3f * tr.lossyScale().y) << name << " is stretched across";
      const engine::vec3 half = 0.5f * box->size();
      for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
          // Each corner goes through the object's full transform before projection, so the scale
          // and place inherited from its parents count too.
          const engine::vec3 p = camera.worldToScreenPoint(tr.transformPoint({sx * half.x, sy * half.y, 0}));
          EXPECT_GE(p.x, -0.5f) << name;
          // Half a pixel of slack absorbs rounding: in a 1280 wide window a corner may land
          // anywhere from -0.5 to 1280.5.
          EXPECT_LE(p.x, window.width + 0.5f) << name;
          EXPECT_GE(p.y, -0.5f) << name;
          EXPECT_LE(p.y, window.height + 0.5f) << name;
        }
      }
      const engine::vec3 middle = camera.worldToScreenPoint(tr.position());
      // Comparing the whole list catches both faults: an overlapping button adds a second name,
      // and a button that cannot be hit leaves the list empty.
      EXPECT_EQ(GuiTouch::namesAt({middle.x, middle.y}, 10, 1u << 5), (std::vector<std::string>{name}));
    }
    for (engine::TextMesh* text : world().findObjectsOfType<engine::TextMesh>()) {
      const engine::vec3 scale = text->transform().lossyScale();
      EXPECT_NEAR(scale.x, scale.y, 1e-3f * scale.y) << "\"" << text->text << "\" is stretched across";
    }
    return buttons;
  }
};

TEST_F(ScreenLayoutTest, EveryButtonIsInsideTheWindowAndPressesItselfInAnyShape) {
  for (const WindowSize& window : kWindows) {
    SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
    open(window);
    game->setGameState(eGameState::pause);
    EXPECT_EQ(checkButtons(window), 10) << "pause menu";  // the privacy settings wait for a consent

    open(window);
    // The ad and the coins are ready before the health goes, so both ways to revive can be offered
    // when the screen opens.
    ads.rewardedReady = true;
    setCoins(20000);
    game->reduceHealth(5000);
    t->frames(130);
    EXPECT_EQ(checkButtons(window), 3) << "revive offer, both ways";

    open(window);
    ads.rewardedReady = true;
    game->setGameState(eGameState::end);
    ads.report(Placements::Lose, false);
    EXPECT_EQ(checkButtons(window), 3) << "end screen";

    open(window);
    // With the run's Game object gone, the options template is tested as a scene of its own.
    world().destroy(*world().find("Game"));
    world().instantiate(*content::screens::optionsScreenTemplate(kFrame));
    EXPECT_EQ(checkButtons(window), 8) << "options scene";

    open(window);
    world().destroy(*world().find("Game"));
    // These settings come before the template is instantiated; together they raise the expected
    // count from 8 to 11.
    t->runtime().preferences().setString("LeaderboardServer", "http://127.0.0.1:8300");
    t->runtime().preferences().setString("Consent_zone", "gdpr");
    Configuration::Instance().setFrameRateChoosable(true);
    world().createObject("PrivacyManager").addComponent<PrivacyManager>();
    world().instantiate(*content::screens::optionsScreenTemplate(kFrame));
    EXPECT_EQ(checkButtons(window), 11) << "options scene with every setting offered";
    ScreenFocus::current().refresh();
    EXPECT_TRUE(ScreenFocus::current().chain().has("btn_boards")) << "the keys and pads reach the boards' switch";

    open(window);
    world().instantiate(*content::screens::inputSelectionScreenTemplate(kFrame));
    EXPECT_EQ(checkButtons(window), 5) << "input selection";
  }
}

}  // namespace
