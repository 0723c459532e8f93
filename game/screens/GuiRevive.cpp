/*
 * Runs the revive offer from opening to its single answer. start() works out which ways of paying
 * are open and declines at once when there is none; update() then feeds touches to the button
 * handlers. Coins are settled on the spot, while a video leaves the offer waiting until
 * OnAdClose() reports the outcome. Each answer sets _answered, tells the Game, if there is one, to
 * revive or to end, and destroys this object through close().
 */
#include "game/screens/GuiRevive.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/common/ButtonNames.h"
#include "game/common/Common.h"
#include "game/common/GuiTouch.h"
#include "game/common/IRunAds.h"
#include "game/common/Logger.h"
#include "game/common/NumberFormat.h"
#include "game/market/Store.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"

namespace {
const std::string kClassName = "GuiRevive";
constexpr float kPrice = static_cast<float>(Common::revive_coins);

Market::Currency* coinCurrency() {
  Market::Store* store = Market::Store::Instance();
  return store ? store->FindCoin() : nullptr;
}

void centre(engine::GameObject& button) {
  const engine::vec3 p = button.transform().localPosition();
  button.transform().setLocalPosition({0, p.y, p.z});
}
}  // namespace

void GuiRevive::start() {
  _scale.apply(transform());
  _camera = GuiTouch::guiCamera();
  _game = world_lookup::findGame();
  const Market::Currency* coins = coinCurrency();
  const bool enoughCoins = coins && coins->Stock() >= kPrice;
  const bool video = IRunAds::Current().IsRewardedAvailable();
  if (_coins) _coins->text = NumberFormat::n0(kPrice);
  // Returning here leaves _listening false, so onDestroy() does not remove a listener that was
  // never added.
  if (!enoughCoins && !video) {
    goReviveNo();
    return;
  }
  layOut(enoughCoins, video);
  IRunAds::Current().AddListener(this);
  _listening = true;
}

// Runs a second time from goReviveYesCoins() when the coins no longer suffice; the video button
// then moves to the middle. Centring changes x alone.
void GuiRevive::layOut(bool coins, bool video) {
  if (_btn_Yes_Coins) _btn_Yes_Coins->setActive(coins);
  if (_btn_Yes_Video) _btn_Yes_Video->setActive(video);
  if (coins && !video && _btn_Yes_Coins) centre(*_btn_Yes_Coins);
  if (video && !coins && _btn_Yes_Video) centre(*_btn_Yes_Video);
}

void GuiRevive::onDestroy() {
  if (_listening) IRunAds::Current().RemoveListener(this);
  _listening = false;
}

void GuiRevive::update() {
  _scale.keepUp(transform());
  // While its video plays the offer waits for the report alone.
  if (_answered || _videoPending) return;
  if (engine::input().backKeyDown()) {
    goReviveNo();
    return;
  }
  for (const engine::Touch& touch : engine::input().touches()) {
    if (touch.phase != engine::TouchPhase::Ended) continue;
    OnPointerUp(touch.position);
    // Several touches can end in the same frame. Without this check a second one could answer
    // again, for example decline an offer that has just been paid.
    if (_answered || _videoPending) return;
  }
}

void GuiRevive::OnPointerUp(const engine::vec2& point) {
  engine::log::info("OnPointerUp");
  if (!_camera) return;
  engine::GameObject* hit = GuiTouch::objectAt(*_camera, point, cRayLength, _Layer);
  if (!hit) return;
  engine::log::info(hit->name());
  OnPointerDown(hit->name());
}

void GuiRevive::OnPointerDown(const std::string& name) {
  if (name == ButtonNames::Revive::btn_coins) {
    goReviveYesCoins();
  } else if (name == ButtonNames::Revive::btn_reward) {
    goReviveYesVideo();
  } else if (name == ButtonNames::Revive::btn_skip) {
    goReviveNo();
  }
}

void GuiRevive::goReviveYesCoins() {
  engine::log::info("goReviveYesCoins()");
  Market::Store* store = Market::Store::Instance();
  // The stock may have changed since the offer opened: never below zero.
  if (!store || !store->Take(store->FindCoin(), kPrice)) {
    Logger::Log(kClassName, "not enough coins for the revive any more", logType::warning);
    // _answered is still false here, so with a video ready the offer stays open and takes the next
    // touch.
    if (IRunAds::Current().IsRewardedAvailable()) {
      layOut(false, true);
    } else {
      goReviveNo();
    }
    return;
  }
  store->Save();
  _answered = true;
  if (_game) _game->setRevive();
  close();
}

void GuiRevive::goReviveYesVideo() {
  engine::log::info("goReviveYesVideo()");
  if (_game) _game->setVioVideo(true);
  // Set before ShowRewarded(), so that a report made from within that call already finds the video
  // pending; OnAdClose() would otherwise ignore it.
  _videoPending = true;
  IRunAds::Current().ShowRewarded();
}

void GuiRevive::goReviveNo() {
  engine::log::info("goReviveNo()");
  _answered = true;
  if (_game) _game->setGameState(eGameState::end);
  close();
}

void GuiRevive::close() {
  if (gameObject().alive()) engine::world().destroy(gameObject());
}

void GuiRevive::OnAdClose(Placements placement, bool result) {
  Logger::Log(kClassName, std::string("OnAdClose() placement: ") + PlacementName(placement) +
                              " result: " + (result ? "True" : "False"));
  // Other placements report to this listener too and must not touch the video state.
  if (placement != Placements::AdRewarded) return;
  if (_game) _game->setVioVideo(false);
  // Another screen's video is none of ours.
  if (!_videoPending) return;
  _videoPending = false;
  // A video closed without its reward counts as declining, which ends the run.
  if (result) {
    _answered = true;
    if (_game) _game->setRevive();
    close();
  } else {
    goReviveNo();
  }
}
