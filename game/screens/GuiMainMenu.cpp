/*
 * Turns touches and the back key on the main menu into scene loads, the rating page, the
 * leaderboard and sharing. awake() lays out the buttons and registers with the ads facade,
 * update() polls input, and onDestroy() unregisters. Quitting takes two steps: the yes button
 * announces the exit moment, and OnAdClose() ends the program once that moment is reported closed.
 */
#include "game/screens/GuiMainMenu.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"
#include "game/common/ButtonNames.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/launch/GameServicesManager.h"

void GuiMainMenu::awake() {
  _scale.apply(transform());
  // This has to come before centreRows(), which places each row by the buttons it still finds.
  if (engine::application().internetReachability() == engine::Reachability::NotReachable) {
    if (engine::GameObject* leaderboard = engine::world().find(ButtonNames::MainMenu::btn_leaderboard))
      engine::world().destroy(*leaderboard);
  }
  centreRows();
  Configuration& configuration = Configuration::Instance();
  if (!configuration.getLoginLeaderboardShowed()) configuration.setLoginLeaderboardShowed();
  if (QkAds* ads = QkAds::GetInstance()) ads->AddListener(this);
  showQuitDialog(false);
}

void GuiMainMenu::centreRows() {
  using namespace ButtonNames::MainMenu;
  const std::vector<std::vector<const char*>> kRows = {{btn_options, btn_leaderboard}, {btn_rate, btn_share}};
  for (const std::vector<const char*>& row : kRows) {
    std::vector<engine::Transform*> shown;
    for (const char* name : row) {
      if (engine::GameObject* button = engine::world().find(name)) shown.push_back(&button->transform());
    }
    // front() below needs at least one button, so a row with none is skipped.
    if (shown.empty()) continue;
    float left = shown.front()->localPosition().x, right = left;
    for (const engine::Transform* button : shown) {
      left = std::min(left, button->localPosition().x);
      right = std::max(right, button->localPosition().x);
    }
    // The middle lies between the outermost buttons and is not an average of all: x of -2 and 4
    // gives 1, and the shift puts them at -3 and 3. A button left alone in its row ends up at 0.
    const float middle = 0.5f * (left + right);
    for (engine::Transform* button : shown)
      button->setLocalPosition(button->localPosition() - engine::vec3{middle, 0, 0});
  }
}

void GuiMainMenu::onDestroy() {
  // Pairs with AddListener() in awake(), so that the facade does not report to a destroyed menu.
  if (QkAds* ads = QkAds::GetInstance()) ads->RemoveListener(this);
}

void GuiMainMenu::OnAdClose(Placements placement, bool result) {
  // The result is not looked at: the program quits whichever way the exit moment ended.
  if (placement == Placements::Exit) engine::application().quit();
}

void GuiMainMenu::update() {
  _scale.keepUp(transform());
  leerTouch();
}

void GuiMainMenu::leerTouch() {
  // The back key toggles the dialog, so a second press closes it again; without a dialog it does
  // nothing.
  if (engine::input().backKeyDown() && _quitDialog) showQuitDialog(!_quitDialog->activeSelf());
  for (const std::string& name : GuiTouch::endedTouchNames(cRayLength)) OnPointerDown(name);
}

void GuiMainMenu::OnPointerDown(const std::string& name) {
  engine::World& world = engine::world();
  if (name == ButtonNames::btn_play) {
    world.loadScene(SceneNames::SceneCarSelection);
  } else if (name == ButtonNames::MainMenu::btn_options) {
    world.loadScene(SceneNames::SceneOptions);
  } else if (name == ButtonNames::MainMenu::btn_leaderboard) {
    if (GameServicesManager* leaderboards = GameServicesManager::GetInstance()) {
      // The callback captures neither this menu nor the manager and looks the manager up again, so
      // it does not depend on either still existing when it runs.
      leaderboards->Connect([](bool signedIn) {
        if (!signedIn) return;
        if (GameServicesManager* connected = GameServicesManager::GetInstance()) connected->OpenLeaderboard();
      });
    }
  } else if (name == ButtonNames::MainMenu::btn_rate) {
    engine::application().openURL(Common::urlRate());
  } else if (name == ButtonNames::MainMenu::btn_share) {
    if (QkAds* ads = QkAds::GetInstance()) ads->OnShare();
  } else if (name == ButtonNames::MainMenu::btn_quit_yes) {
    showQuitDialog(false);
    // The ads framework's exit moment; the facade reports it closed, and that quits.
    QKAdsManager* core = QKAdsManager::GetInstance();
    // With either of the two absent no report could be counted on to reach OnAdClose(), so the
    // program quits directly.
    if (core && QkAds::GetInstance()) {
      core->OnApplicationExit();
    } else {
      engine::application().quit();
    }
  } else if (name == ButtonNames::MainMenu::btn_quit_no) {
    showQuitDialog(false);
  }
}

void GuiMainMenu::showQuitDialog(bool shown) {
  if (_quitDialog) _quitDialog->setActive(shown);
}
