// The menus as a player walks them: buttons pressed by a tap at their centre on screen,
// through the scenes the program registers.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/market/Currency.h"
#include "game/market/Store.h"
#include "game/market/TicketCar.h"
#include "game/market/TicketCarUpgrade.h"
#include "game/screens/GuiCarSelection.h"
#include "game/screens/ScreenFocus.h"
#include "game/vehicles/CarController.h"
#include "tests/support/TestRuntime.h"

namespace {

class Menus {
 public:
  explicit Menus(float coins = 1000) {
    content::registerScenes();
    world().loadScene(content::firstSceneName());
    world().endFrame();
    store().FindCoin()->setStock(coins);
    open(SceneNames::SceneMainMenu);
  }

  engine::World& world() { return t_.world(); }
  Market::Store& store() { return *Market::Store::Instance(); }
  float coins() { return store().FindCoin()->Stock(); }
  std::string scene() { return world().activeSceneName(); }

  void open(const std::string& scene) {
    world().loadScene(scene);
    t_.frames(2);
  }
  // A tap at the centre of the button as the GUI camera shows it.
  void tap(const std::string& name) {
    engine::GameObject* button = world().find(name);
    ASSERT_NE(button, nullptr) << name << " is not on screen in " << scene();
    engine::Camera* camera = GuiTouch::guiCamera();
    ASSERT_NE(camera, nullptr);
    const engine::vec3 point = camera->worldToScreenPoint(button->transform().position());
    t_.runtime().input().pointerDown(1, {point.x, point.y});
    t_.frames(1);
    t_.runtime().input().pointerUp(1);
    t_.frames(2);
  }
  void back() {
    t_.runtime().input().pressBackKey();
    t_.frames(2);
  }
  bool shown(const std::string& name) { return world().find(name) != nullptr; }
  bool quitting() { return t_.runtime().application().quitRequested(); }
  float screenX(const std::string& name) {
    return GuiTouch::guiCamera()->worldToScreenPoint(world().find(name)->transform().position()).x;
  }
  void frames(int count) { t_.frames(count); }
  int count(const std::string& name) {
    int found = 0;
    for (engine::GameObject* object : world().objects()) found += object->name() == name;
    return found;
  }
  GuiCarSelection& garage() { return *world().findComponent<GuiCarSelection>("GuiCarSelection"); }

 private:
  testing_support::TestRuntime t_;
};

TEST(MenuWalk, FromTheMainMenuABoughtCarGoesIntoANightRace) {
  Menus menus(12000);
  Configuration::Instance().setInputSelectionShowed();
  menus.tap("btn_play");
  EXPECT_EQ(menus.scene(), SceneNames::SceneCarSelection);
  EXPECT_EQ(menus.garage().selectedCarType(), ePlayerCarType::CarFalcon);
  menus.tap("btn_right");
  ASSERT_EQ(menus.garage().selectedCarType(), ePlayerCarType::CarPontiac);
  EXPECT_FALSE(menus.shown("btn_play"));
  menus.tap("btn_buy");
  ASSERT_TRUE(menus.garage().confirmationOpen());
  menus.tap("btn_confirm_yes");
  EXPECT_FALSE(menus.garage().confirmationOpen());
  EXPECT_EQ(menus.coins(), 7000);
  EXPECT_GT(menus.store().FindCarTicket(ePlayerCarType::CarPontiac)->Quantity(), 0);
  menus.tap("btn_play");
  EXPECT_EQ(menus.scene(), SceneNames::SceneModeSelection);
  EXPECT_EQ(Configuration::Instance().getPlayerCarType(), ePlayerCarType::CarPontiac);
  EXPECT_EQ(Configuration::Instance().getIndexCarSelect(), 1);
  menus.tap("btn_race");
  EXPECT_EQ(menus.scene(), SceneNames::SceneTimeSelection);
  EXPECT_EQ(Configuration::Instance().getGameMode(), eGameMode::Race);
  menus.back();
  EXPECT_EQ(menus.scene(), SceneNames::SceneModeSelection);
  menus.tap("btn_race");
  menus.tap("btn_night");
  EXPECT_EQ(menus.scene(), SceneNames::SceneInGameNight);
  EXPECT_TRUE(Configuration::Instance().getNightMode());
}

TEST(MenuWalk, TheBackKeyOnTheMainMenuAsksBeforeQuitting) {
  Menus menus;
  EXPECT_FALSE(menus.shown("btn_quit_yes"));
  menus.back();
  ASSERT_TRUE(menus.shown("btn_quit_yes"));
  menus.tap("btn_quit_no");
  EXPECT_FALSE(menus.shown("btn_quit_yes"));
  EXPECT_FALSE(menus.quitting());
  menus.back();
  menus.tap("btn_quit_yes");
  menus.frames(5);  // the exit moment is reported closed on a later frame
  EXPECT_TRUE(menus.quitting());
}

TEST(MenuWalk, TheGaragePagesRoundAndAQuestionHoldsItUntilAnswered) {
  Menus menus(1000000);
  menus.open(SceneNames::SceneCarSelection);
  GuiCarSelection& garage = menus.garage();
  menus.tap("btn_left");
  EXPECT_EQ(garage.selectedCarType(), ePlayerCarType::CarF1);
  menus.tap("btn_right");
  EXPECT_EQ(garage.selectedCarType(), ePlayerCarType::CarFalcon);

  // A question open holds the garage: no second dialog over the first, no paging
  // under it, and no buys nothing.
  menus.tap("btn_right");
  menus.tap("btn_buy");
  menus.tap("btn_buy");
  EXPECT_EQ(menus.count("GuiConfirm"), 1);
  menus.tap("btn_right");
  EXPECT_EQ(garage.selectedCarType(), ePlayerCarType::CarPontiac);
  menus.tap("btn_confirm_no");
  EXPECT_FALSE(garage.confirmationOpen());
  EXPECT_EQ(menus.coins(), 1000000);
  EXPECT_EQ(menus.store().FindCarTicket(ePlayerCarType::CarPontiac)->Quantity(), 0);
  EXPECT_EQ(menus.store().FindCarTicket(ePlayerCarType::CarHummer)->Quantity(), 0);
}

TEST(MenuWalk, TheGarageShowsWhatCanBeBoughtAndStopsAtFullUpgrade) {
  Menus menus(6000);
  menus.open(SceneNames::SceneCarSelection);
  // The Falcon is owned: play and its upgrades.
  EXPECT_TRUE(menus.shown("btn_play"));
  EXPECT_TRUE(menus.shown("btn_engine"));
  EXPECT_FALSE(menus.shown("Ob_buy"));
  for (int level = 0; level < 3; ++level) {
    menus.store().FindCoin()->setStock(1000000);
    menus.garage().showCarInfo();
    menus.tap("btn_buyupgradeEngine");
    menus.tap("btn_confirm_yes");
  }
  EXPECT_EQ(menus.store().FindUpgradeTicket(ePlayerCarType::CarFalcon, eUpgradeType::Engine)->upgradeLevel(), 3);
  EXPECT_FALSE(menus.shown("btn_engine"));
  EXPECT_EQ(menus.world().findComponent<engine::TextMesh>("LabelUpgradeEnginePrice")->text, "");

  // Not owned: no upgrades even when affordable; the buy button only when affordable.
  menus.store().FindCoin()->setStock(6000);
  menus.tap("btn_right");  // the Pontiac, 5,000
  EXPECT_FALSE(menus.shown("btn_engine"));
  EXPECT_TRUE(menus.shown("btn_buy"));
  menus.tap("btn_right");  // the Hummer, 10,000
  EXPECT_TRUE(menus.shown("Ob_buy"));
  EXPECT_FALSE(menus.shown("btn_buy"));
  EXPECT_EQ(menus.world().findComponent<engine::TextMesh>("LabelCarPrice")->text, "10,000");
}

// A car the player does not own says so where it can be read, and either offers to buy
// it or says how many coins are missing.
TEST(MenuWalk, ALockedCarShowsItsBuyButtonOrTheCoinsMissingInsideTheWindow) {
  Menus menus(6000);
  menus.open(SceneNames::SceneCarSelection);
  const auto text = [&menus](const char* name) { return menus.world().findComponent<engine::TextMesh>(name)->text; };
  EXPECT_EQ(text("Locked"), "");  // the Falcon is the player's
  menus.tap("btn_right");         // the Pontiac, 5,000
  EXPECT_EQ(text("Locked"), "not yours yet");
  EXPECT_TRUE(menus.shown("btn_buy"));
  EXPECT_EQ(text("LabelCoinsMissing"), "");
  menus.tap("btn_right");  // the Hummer, 10,000
  EXPECT_FALSE(menus.shown("btn_buy"));
  EXPECT_EQ(text("LabelCarPrice"), "10,000");
  EXPECT_EQ(text("LabelCoinsMissing"), "4,000 coins short");

  const engine::Camera* camera = GuiTouch::guiCamera();
  const engine::Screen& screen = engine::screen();
  for (const char* name : {"Locked", "LabelCoinsMissing", "LabelCarPrice", "LabelPaintName", "LabelPerformance"}) {
    const engine::GameObject* label = menus.world().find(name);
    const float size =
        label->getComponent<engine::TextMesh>()->characterSize * label->transform().lossyScale().y * 0.5f;
    const engine::vec3 low = camera->worldToScreenPoint(label->transform().position() - engine::vec3{0, size, 0});
    const engine::vec3 high = camera->worldToScreenPoint(label->transform().position() + engine::vec3{0, size, 0});
    EXPECT_GE(low.y, 0) << name << " is cut off by the bottom edge";
    EXPECT_LE(high.y, static_cast<float>(screen.height)) << name;
  }
}

// The garage's figures come from the car as upgraded, and its head lamps stay off: the
// showroom floor has no road for their cones.
TEST(MenuWalk, TheGarageShowsTopSpeedAndAccelerationAndAnUpgradeRaisesThem) {
  Menus menus(1000000);
  menus.open(SceneNames::SceneCarSelection);
  const auto performance = [&menus] { return menus.world().findComponent<engine::TextMesh>("LabelPerformance")->text; };
  EXPECT_EQ(performance(), "TOP SPEED 180 km/h     0-100 km/h 6.2 s");
  CarController* car = menus.world().findComponentWithTag<CarController>("PlayerCar");
  ASSERT_NE(car, nullptr);
  for (const auto& lamp : car->frontLights) EXPECT_FALSE(lamp->enabled());
  menus.tap("btn_buyupgradeEngine");
  menus.tap("btn_confirm_yes");
  EXPECT_NE(performance(), "TOP SPEED 180 km/h     0-100 km/h 6.2 s");
}

TEST(MenuWalk, PaintsStopAtBothEndsAndAreKept) {
  Menus menus;
  menus.open(SceneNames::SceneCarSelection);
  menus.tap("btn_colorleft");
  EXPECT_EQ(Configuration::Instance().getPlayerCarColor(ePlayerCarType::CarFalcon), 0);
  CarController* car = menus.world().findComponentWithTag<CarController>("PlayerCar");
  ASSERT_NE(car, nullptr);
  const int paints = static_cast<int>(car->_pinturas.size());
  for (int i = 0; i < paints + 2; ++i) menus.tap("btn_colorright");
  EXPECT_EQ(Configuration::Instance().getPlayerCarColor(ePlayerCarType::CarFalcon), paints - 1);
}

// The paint is named, and the arrows read alike at both ends of the list: the one that
// can go no further is dimmed. A stored paint outside the list (the car shows its first)
// pages on from the first, rather than leaving both arrows stuck.
TEST(MenuWalk, PaintsAreNamedAndBothArrowsShowTheEndsAlike) {
  Menus menus;
  Configuration::Instance().setPlayerCarColor(ePlayerCarType::CarFalcon, 9);
  menus.open(SceneNames::SceneCarSelection);
  const auto name = [&menus] { return menus.world().findComponent<engine::TextMesh>("LabelPaintName")->text; };
  const auto dimmed = [&menus](const char* arrow) {
    return menus.world()
               .find(arrow)
               ->transform()
               .find("Label")
               ->gameObject()
               .getComponent<engine::TextMesh>()
               ->color.a < 1;
  };
  EXPECT_EQ(name(), "racing green  1/5");
  EXPECT_TRUE(dimmed("btn_colorleft"));
  EXPECT_FALSE(dimmed("btn_colorright"));
  menus.tap("btn_colorright");
  EXPECT_EQ(Configuration::Instance().getPlayerCarColor(ePlayerCarType::CarFalcon), 1);
  EXPECT_EQ(name(), "mustard  2/5");
  EXPECT_FALSE(dimmed("btn_colorleft"));
  for (int i = 0; i < 5; ++i) menus.tap("btn_colorright");
  EXPECT_EQ(name(), "brick red  5/5");
  EXPECT_TRUE(dimmed("btn_colorright"));
  EXPECT_FALSE(dimmed("btn_colorleft"));
}

// A dialog open is modal: a click on the buttons under it or beside it reaches nothing.
TEST(MenuWalk, ClicksUnderAnOpenDialogReachNothingButItsOwnButtons) {
  Menus menus(1000000);
  menus.back();
  ASSERT_TRUE(menus.shown("btn_quit_yes"));
  for (const char* under : {"btn_play", "btn_options", "btn_share"}) {
    menus.tap(under);
    EXPECT_EQ(menus.scene(), SceneNames::SceneMainMenu) << under;
    EXPECT_TRUE(menus.shown("btn_quit_yes")) << under;
  }
  menus.tap("btn_quit_no");
  EXPECT_FALSE(menus.shown("btn_quit_yes"));

  menus.open(SceneNames::SceneCarSelection);
  GuiCarSelection& garage = menus.garage();
  menus.tap("btn_buyupgradeEngine");
  ASSERT_TRUE(garage.confirmationOpen());
  for (const char* under : {"btn_right", "btn_buyupgradeHandling", "btn_back"}) {
    menus.tap(under);
    EXPECT_EQ(menus.scene(), SceneNames::SceneCarSelection) << under;
    EXPECT_TRUE(garage.confirmationOpen()) << under;
    EXPECT_EQ(garage.selectedCarType(), ePlayerCarType::CarFalcon) << under;
  }
  menus.tap("btn_confirm_yes");
  EXPECT_FALSE(garage.confirmationOpen());
  EXPECT_EQ(menus.store().FindUpgradeTicket(ePlayerCarType::CarFalcon, eUpgradeType::Engine)->upgradeLevel(), 1);
  EXPECT_EQ(menus.store().FindUpgradeTicket(ePlayerCarType::CarFalcon, eUpgradeType::Handling)->upgradeLevel(), 0);
}

// Offline (as the test runtime is) the leaderboards' button is gone: its row closes up
// on the middle, under PLAY; a whole row stays as it was.
TEST(MenuWalk, TheMainMenusRowsCentreOnTheButtonsTheyShow) {
  Menus menus;
  ASSERT_FALSE(menus.shown("btn_leaderboard"));
  const float middle = menus.screenX("btn_play");
  EXPECT_NEAR(menus.screenX("btn_options"), middle, 0.5f);
  EXPECT_NEAR(menus.screenX("btn_rate") + menus.screenX("btn_share"), 2 * middle, 0.5f);
  EXPECT_GT(menus.screenX("btn_share") - menus.screenX("btn_rate"), 100);
}

TEST(MenuWalk, TheOptionsFromTheMainMenuStartOnTheirFirstSetting) {
  Menus menus;
  menus.tap("btn_options");
  ASSERT_EQ(menus.scene(), SceneNames::SceneOptions);
  ScreenFocus& focus = ScreenFocus::current();
  focus.refresh();
  ASSERT_NE(focus.chain().focused(), nullptr);
  EXPECT_EQ(focus.chain().focused()->name, "btn_sound");
}

}  // namespace
