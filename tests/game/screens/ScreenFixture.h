/*
 * Supplies bare templates for four screens and a test base class that plays them as a person
 * would, by touches and the back key. A template's function fills a new root object each time it
 * is instantiated, using ScreenBuilder to place the buttons and storing them in the screen
 * component's fields. ScreenTest hands three of the templates to the run's gui, which brings those
 * screens up itself; tests instantiate the input selection on their own. A tap goes from a name to
 * an object, to a point on the gui camera's screen, to a pointer press and release a frame apart,
 * so two buttons in one grid cell could not be told apart.
 */
#pragma once

// The run in miniature (RunFixture) with each screen built as a bare template: its
// buttons are colliders named as the screen expects, laid out on a grid in front of
// the "GUI Camera", so that a test can tap any of them by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/Logger.h"
#include "game/screens/BtnController.h"
#include "game/screens/GuiEndGame.h"
#include "game/screens/GuiInGameOptions.h"
#include "game/screens/GuiInputSelection.h"
#include "game/screens/GuiRevive.h"
#include "game/screens/LabelsGuiEndGame.h"
#include "services/interfaces/ServiceLocator.h"
#include "tests/game/run/RunFixture.h"
#include "tests/support/LogCapture.h"

namespace screen_fixture {

using engine::GameObject;
using engine::vec2;
using engine::vec3;

// Button n of a screen sits at column n % 6, row n / 6 of a grid in front of the
// screen camera.
inline vec3 gridPosition(int n) {
  // Columns are 2.5 apart and rows 2, counted down from the top left. Button 8 is in column 2 of
  // row 1, at x -6.25 + 5 = -1.25 and y 3 - 2 = 1, with 5 in depth, all relative to the camera.
  const vec3 grid{-6.25f + 2.5f * static_cast<float>(n % 6), 3.0f - 2.0f * static_cast<float>(n / 6), 5};
  return run_fixture::kScreenCameraPosition + grid;
}

// Builds a screen's buttons in order; a toggle gets an on-marker.
class ScreenBuilder {
 public:
  explicit ScreenBuilder(GameObject& root) : root_(root) {}
  GameObject& button(const std::string& name) {
    GameObject& object = root_.world().createObject(name, &root_.transform());
    // The grid position already includes the camera's and is set as a local one, so the root, and
    // any group in between, must stay at the origin for the buttons to line up before the camera.
    object.transform().setLocalPosition(gridPosition(next_++));
    // At 2 by 1.5 in cells of 2.5 by 2, neighbours keep a gap of 0.5 both ways, so a tap at one
    // centre meets no other button of the grid.
    object.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 0.2f});
    return object;
  }
  GameObject& toggle(const std::string& name) {
    GameObject& object = button(name);
    // Every marker has this same name, so tests reach it through the button's controller and not
    // by a lookup.
    GameObject& on = root_.world().createObject("On", &object.transform());
    object.addComponent<BtnController>()._btnOn = &on;
    return object;
  }
  engine::TextMesh& text(const std::string& name, GameObject* parent = nullptr) {
    GameObject& owner = parent ? *parent : root_;
    return root_.world().createObject(name, &owner.transform()).addComponent<engine::TextMesh>();
  }
  GameObject& group(const std::string& name) { return root_.world().createObject(name, &root_.transform()); }

 private:
  GameObject& root_;
  // The next free cell, counted by each builder for itself from 0. Only buttons and toggles use
  // one up; texts and groups don't. Two builders on one screen therefore overlap unless the
  // buttons of one are moved.
  int next_ = 0;
};

inline engine::TemplatePtr optionsTemplate() {
  return engine::makeTemplate("Options", [](GameObject& root) {
    auto& options = root.addComponent<GuiInGameOptions>();
    ScreenBuilder b(root);
    options._btn_back = &b.button("btn_back");
    options._btn_mainmenu = &b.button("btn_mainmenu");
    options._btn_resume = &b.button("btn_resume");
    options._btn_restart = &b.button("btn_restart");
    options._btn_input1 = &b.toggle("btn_inputmode1");
    options._btn_input2 = &b.toggle("btn_inputmode2");
    options._btn_input3 = &b.toggle("btn_inputmode3");
    options._btn_sound = &b.toggle("btn_sound");
    options._btn_music = &b.toggle("btn_music");
    options._btn_privacy_policy = &b.button("btn_privacy_policy");
    options._btn_gdpr = &b.button("btn_gdpr_show");
    // No field holds the cross, so it is found by its name alone.
    b.button("btn_cruz");
    options._btn_framerate = &b.button("btn_framerate");
    // In order this button would get cell 12 and the boards button 13, which the consent panel's
    // two buttons take below, so these two go to 14 and 15. A button added above them shifts the
    // cells of those after it.
    options._btn_framerate->transform().setLocalPosition(gridPosition(14));  // clear of the panel's
    b.text("Caption", options._btn_framerate.get());
    options._btn_boards = &b.button("btn_boards");
    options._btn_boards->transform().setLocalPosition(gridPosition(15));
    b.text("Caption", options._btn_boards.get());
    GameObject& panel = b.group("panel_gdpr");
    options._panel_gdpr = &panel;
    panel.setActive(false);
    // This builder counts from 0 again, so its buttons first land on btn_back and btn_mainmenu and
    // are moved to 12 and 13. They are children of the inactive panel and appear with it.
    ScreenBuilder inPanel(panel);
    inPanel.button("btn_gdpr_no").transform().setLocalPosition(gridPosition(12));
    inPanel.button("btn_gdpr_revoke").transform().setLocalPosition(gridPosition(13));
  });
}

inline engine::TemplatePtr inputSelectionTemplate() {
  return engine::makeTemplate("InputSelection", [](GameObject& root) {
    auto& selection = root.addComponent<GuiInputSelection>();
    ScreenBuilder b(root);
    selection._btn_back = &b.button("btn_back");
    selection._btn_play = &b.button("btn_play");
    selection._btn_input1 = &b.toggle("btn_inputmode1");
    selection._btn_input2 = &b.toggle("btn_inputmode2");
    selection._btn_input3 = &b.toggle("btn_inputmode3");
  });
}

inline engine::TemplatePtr endGameTemplate() {
  return engine::makeTemplate("EndGame", [](GameObject& root) {
    auto& end = root.addComponent<GuiEndGame>();
    ScreenBuilder b(root);
    GameObject& botonera = b.group("Botonera");
    ScreenBuilder buttons(botonera);
    buttons.button("btn_restart");
    buttons.button("btn_mainmenu");
    end._Botonera = &botonera;
    GameObject& results = b.group("Labels");
    auto& labels = results.addComponent<LabelsGuiEndGame>();
    // Pairs the address of each label field with an object name, so that one loop creates the text
    // and stores it. A label added to the component needs a line here, or its field stays unset.
    for (auto [field, name] : std::vector<std::pair<engine::Ref<engine::TextMesh>*, const char*>>{
             {&labels.LabelGameOver, "LabelGameOver"},
             {&labels.LabelScore, "LabelScore"},
             {&labels.LabelMoney, "LabelMoney"},
             {&labels.LabelCheckPoint, "LabelCheckPoint"},
             {&labels.InfoLabelDistance, "InfoLabelDistance"},
             {&labels.InfoLabelHighSpeedTime, "InfoLabelHighSpeedTime"},
             {&labels.InfoLabelOverTakes, "InfoLabelOverTakes"},
             {&labels.InfoLabelOppositeDistance, "InfoLabelOppositeDistance"},
             {&labels.InfoLabelCheckpoints, "InfoLabelCheckpoints"},
             {&labels.MoneyLabelDistance, "MoneyLabelDistance"},
             {&labels.MoneyLabelHighSpeedTime, "MoneyLabelHighSpeedTime"},
             {&labels.MoneyLabelOverTakes, "MoneyLabelOverTakes"},
             {&labels.MoneyLabelOppositeDistance, "MoneyLabelOppositeDistance"},
             {&labels.MoneyLabelCheckpoints, "MoneyLabelCheckpoints"},
             {&labels.LabelNewBest, "LabelNewBest"},
         }) {
      *field = &b.text(name, &results);
    }
    end._Labels = &results;
    GameObject& doubleCoins = b.button("btn_doublecoins");
    // The restart and main menu buttons hold cells 0 and 1 through their own builder, and this one
    // would hand out the same two. Double coins goes to 8 and the popup to 9 instead.
    doubleCoins.transform().setLocalPosition(gridPosition(8));
    end._btn_adsReward = &doubleCoins;
    GameObject& popup = b.button("popup_reward");
    popup.transform().setLocalPosition(gridPosition(9));
    end.Text_Popup_Reward = &b.text("Text_Popup_Reward", &popup);
    popup.setActive(false);
    end._Popup_Reward = &popup;
  });
}

inline engine::TemplatePtr reviveTemplate() {
  return engine::makeTemplate("Revive", [](GameObject& root) {
    auto& revive = root.addComponent<GuiRevive>();
    ScreenBuilder b(root);
    revive._btn_Yes_Coins = &b.button("btn_coins");
    revive._btn_Yes_Video = &b.button("btn_reward");
    revive._coins = &b.text("Price", revive._btn_Yes_Coins.get());
    b.button("btn_skip");
  });
}

// Remote values that answer at once, installed while it lives.
class RemoteValues : public services::IRemoteConfigService {
 public:
  // Read anew on every getString, so a test may change a value while a screen is up; a missing key
  // gives an empty string. The methods that take a callback never call it, so code that waits for
  // a fetch or an activation gets no further with this service.
  std::map<std::string, std::string> values;
  void checkDependencies(std::function<void(DependencyStatus)>) override {}
  void setDefaults(const std::map<std::string, Value>&, std::function<void()>) override {}
  void fetch(int, std::function<void(FetchOutcome)>) override {}
  FetchInfo lastFetchInfo() const override { return {}; }
  void activate(std::function<void()>) override {}
  std::string getString(const std::string& key) const override {
    auto found = values.find(key);
    return found == values.end() ? "" : found->second;
  }
  std::int64_t getLong(const std::string&) const override { return 0; }
  double getDouble(const std::string&) const override { return 0; }
  bool getBool(const std::string&) const override { return false; }
};

class ScreenTest : public run_fixture::RunTest {
 protected:
  // A run with these screens, through its countdown.
  void start(const run_fixture::Choices& choices = {}) {
    // The order matters: build() provides the world and the gui that the next lines use, and the
    // templates are set before the countdown so that they are there when the run first needs a
    // screen.
    build(choices);
    addLogger();
    gui->GuiInGameOptionsType = optionsTemplate();
    gui->GuiReviveType = reviveTemplate();
    gui->GuiEndGameType = endGameTemplate();
    runCountDown();
  }

  // The game's log lines are written only where a logger exists.
  void addLogger() { world().createObject("Logger").addComponent<Logger>(); }
  engine::Input& input() { return t->runtime().input(); }
  // The camera sits on the gui's own object, so this needs a run that has been built.
  engine::Camera& guiCamera() { return *gui->gameObject().getComponent<engine::Camera>(); }
  vec2 onScreen(const std::string& name) {
    GameObject* object = world().find(name);
    if (!object) return {-100, -100};  // a touch that meets nothing
    const vec3 p = guiCamera().worldToScreenPoint(object->transform().position());
    return {p.x, p.y};
  }
  // Lifts one finger on each button named, in one frame (after pressing them in the frame before).
  void tap(const std::vector<std::string>& names) {
    // All points are taken before the first finger goes down, and a release names only its finger,
    // so a button that moves in between is still released where it was pressed. A name that isn't
    // found makes a touch off the screen and no failure: the test sees only that nothing happened.
    std::vector<vec2> points;
    for (const std::string& name : names) points.push_back(onScreen(name));
    // Each name gets a finger of its own, 20, 21 and so on, so several buttons can be held in the
    // same frame. A tap takes two frames in all.
    for (std::size_t i = 0; i < points.size(); ++i) input().pointerDown(static_cast<int>(20 + i), points[i]);
    t->frames(1);
    for (std::size_t i = 0; i < points.size(); ++i) input().pointerUp(static_cast<int>(20 + i));
    t->frames(1);
  }
  void tap(const std::string& name) { tap(std::vector<std::string>{name}); }
  void back() {
    input().pressBackKey();
    t->frames(1);
  }
  // Goes by the lookup alone, counting on it to pass over inactive objects. A button that is
  // active but out of the camera's view still counts as shown.
  bool shown(const std::string& name) { return world().find(name) != nullptr; }
  bool marked(const std::string& name) {
    GameObject* object = world().find(name);
    auto* controller = object ? object->getComponent<BtnController>() : nullptr;
    // The marker's own active flag decides. A missing button, or one without a controller, is also
    // unmarked, so a false result doesn't prove that the button is there.
    return controller && controller->_btnOn && controller->_btnOn->activeSelf();
  }
  float coins() { return store->FindCoin()->Stock(); }
  // Registers empty scenes by these names, as the menus will.
  void registerScenes(const std::vector<const char*>& names) {
    // Loading one of these builds nothing and only changes the active scene's name, which is what
    // the tests check. Call it after build(), as the names are registered with the current world.
    for (const char* name : names) world().registerScene(name, [] {});
  }
  // Ends the run with the end screen up (no coins, no video: no revive is offered).
  void endRun(float score = 1234) {
    // The score has to be driven while the run is still going; the state changes after that, and
    // the frame lets the gui put up the end screen.
    drive(1, 0, score);
    game->setGameState(eGameState::end);
    t->frames(1);
  }

  // Lives as long as the test, and nothing here clears it, so its counts add up over all the runs
  // a test builds.
  testing_support::LogCapture log;
};

}  // namespace screen_fixture
