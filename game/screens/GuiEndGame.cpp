/*
 * Settles a finished run as soon as the screen wakes: it saves the run, then reports a win or a
 * loss to the ads facade, whose answer in OnAdClose() brings up the hidden buttons. Touches become
 * button names that restart, leave, or ask for the doubling video. That request sets
 * _rewardPending, and the matching report either pays the coins a second time or puts the results
 * back.
 */
#include "game/screens/GuiEndGame.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/common/ButtonNames.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/common/IRunAds.h"
#include "game/common/Logger.h"
#include "game/market/Store.h"
#include "game/run/Game.h"
#include "game/screens/LabelsGuiEndGame.h"
#include "game/world/WorldLookup.h"

namespace {
const std::string kClassName = "GuiEndGame";

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

void GuiEndGame::awake() {
  _scale.apply(transform());
  touched = false;
  _game = world_lookup::findGame();
  // Hidden before the report below, because the answer to that report is what shows the buttons
  // again.
  show(_Botonera, false);
  if (_game) _game->SavePlayerGameInfo();
  IRunAds& ads = IRunAds::Current();
  // Registered before OnWin() or OnLose(), so that an answer given during the call is not missed.
  ads.AddListener(this);
  _listening = true;
  // Only a won race counts as a win; any other mode, or a missing game, is reported as a loss.
  if (_game && _game->getGameMode() == eGameMode::Race && _game->getPlayerWinRace()) {
    ads.OnWin();
  } else {
    ads.OnLose();
  }
  show(_btn_adsReward, ads.IsRewardedAvailable());
  _CoinsRewards = _game ? _game->getEarnedCoins() : 0;
}

void GuiEndGame::onDestroy() {
  if (_listening) IRunAds::Current().RemoveListener(this);
  _listening = false;
}

void GuiEndGame::update() {
  _scale.keepUp(transform());
  if (engine::input().backKeyDown()) {
    // With the reward popup open, the back key closes the popup first; a second press leaves.
    if (popupShown()) {
      ShowContent();
    } else {
      goToCarSelection();
    }
  }
  for (const engine::Touch& touch : engine::input().touches()) {
    if (touch.phase == engine::TouchPhase::Began) touched = true;
    // Only a tap that began while this screen was up counts.
    if (touch.phase == engine::TouchPhase::Ended && touched) hitTest(touch.position);
    if (!gameObject().alive()) return;  // a restart took this screen away
  }
}

void GuiEndGame::hitTest(const engine::vec2& point) {
  // Each tap needs its own start on this screen, so the flag is used up here.
  touched = false;
  for (const std::string& name : GuiTouch::namesAt(point, cRayLength, Layer)) {
    OnPointerDown(name);
    if (!gameObject().alive()) return;
  }
}

void GuiEndGame::OnPointerDown(const std::string& name) {
  if (name == ButtonNames::btn_restart) {
    if (_game) _game->init();
  } else if (name == ButtonNames::btn_mainmenu) {
    goToCarSelection();
  } else if (name == ButtonNames::EndOfRun::btn_doublecoins) {
    CoinsRewards();
  } else if (name == ButtonNames::EndOfRun::popup_reward) {
    ShowContent();
  }
}

void GuiEndGame::goToCarSelection() {
  // Until the menus exist the load fails (logged) and the screen stays as it is.
  if (!engine::world().loadScene(SceneNames::SceneCarSelection)) return;
  if (_game) _game->setMusic(false);
}

void GuiEndGame::CoinsRewards() {
  Logger::Log(kClassName, "CoinsRewards()");
  HideContent();
  // Set before the request, so that OnAdClose() recognises a report that arrives during the call.
  _rewardPending = true;
  IRunAds::Current().ShowRewarded();
}

void GuiEndGame::HideContent() {
  Logger::Log(kClassName, "HideContent()");
  show(_Botonera, false);
  show(_Labels, false);
  show(_Popup_Reward, false);
  show(_btn_adsReward, false);  // for good: the coins double at most once
}

// Does not bring the video button back: once a video was asked for, the offer stays gone even if
// it failed.
void GuiEndGame::ShowContent() {
  engine::log::info("ShowContent()");
  show(_Botonera, true);
  show(_Labels, true);
  show(_Popup_Reward, false);
}

bool GuiEndGame::popupShown() const { return _Popup_Reward && _Popup_Reward->activeSelf(); }

void GuiEndGame::OnAdClose(Placements placement, bool result) {
  Logger::Log(kClassName, std::string("OnAdClose() placement: ") + PlacementName(placement) +
                              " result: " + (result ? "True" : "False"));
  switch (placement) {
    case Placements::Win:
    case Placements::Lose: show(_Botonera, true); break;
    case Placements::AdRewarded:
      // Whoever's video it was, none is playing now.
      if (_game) _game->setVioVideo(false);
      // Another screen's video is none of ours.
      if (!_rewardPending) return;
      // Cleared before paying, so a repeated report cannot pay twice.
      _rewardPending = false;
      if (result) {
        payReward();
      } else {
        ShowContent();
      }
      break;
    default: break;
  }
}

// Gives the run's amount once more: for 120 earned coins, another 120 go in, making 240 in all.
// The popup shows only the added 120.
void GuiEndGame::payReward() {
  Market::Store* store = Market::Store::Instance();
  Market::Currency* coins = store ? store->FindCoin() : nullptr;
  if (store && coins) {
    store->Give(coins, static_cast<float>(_CoinsRewards));
    store->Save();  // quitting on this screen must not lose them
  } else {
    Logger::Log(kClassName, "no store to pay the doubled coins into", logType::error);
  }
  if (auto* labels = _Labels ? _Labels->getComponent<LabelsGuiEndGame>() : nullptr) labels->doubleCoins();
  if (Text_Popup_Reward) Text_Popup_Reward->text = std::to_string(_CoinsRewards);
  show(_Popup_Reward, true);
}
