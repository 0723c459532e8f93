/*
 * Serves as both the pause menu of a run and the options screen of the main menu; whether a Game
 * is found at start decides which, and _inGame keeps the answer. Taps and the back key change
 * settings in Configuration and refresh the matching button at once. Leaving or restarting a run
 * takes a detour: askToLeave() reports a loss to the ads facade and remembers the wish, and
 * OnAdClose() carries it out. Resuming or restarting can destroy this menu in the middle of a
 * call, so the input path checks that it is still alive.
 */
#include "game/screens/GuiInGameOptions.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/common/ButtonNames.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/common/IRunAds.h"
#include "game/common/Logger.h"
#include "game/common/ObjectNames.h"
#include "game/launch/CloudServicesManager.h"
#include "game/launch/PrivacyManager.h"
#include "game/run/Game.h"
#include "game/screens/BtnController.h"
#include "game/screens/WebAddress.h"
#include "game/world/WorldLookup.h"

namespace {
const std::string kClassName = "GuiInGameOptions";

void mark(const engine::Ref<engine::GameObject>& button, bool on) {
  if (auto* controller = button ? button->getComponent<BtnController>() : nullptr) controller->changeSprite(on);
}

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

// The order matters: _inGame is set before the buttons and title that depend on it, and the small
// buttons are laid out last, once it is settled which of them are active.
void GuiInGameOptions::start() {
  _scale.apply(transform());
  const Configuration& configuration = Configuration::Instance();
  mark(_btn_music, configuration.getMusic());
  mark(_btn_sound, configuration.getSound());
  IRunAds::Current().AddListener(this);
  _listening = true;
  _game = world_lookup::findGame();
  _inGame = _game != nullptr;
  setMainMenuOptions(!_inGame);
  if (_title) _title->text = _inGame ? "PAUSED" : "OPTIONS";
  InputSchemeButtons::loadBtn_modes(inputButtons());
  showFrameRate();
  // A player who can answer about their data can take the answer back here.
  const bool consentChoice = consentWithdrawable();
  show(_btn_gdpr, consentChoice);
  showBoardsChoice();
  layOutSmallButtons();
}

void GuiInGameOptions::onDestroy() {
  // The facade must not keep a pointer to a destroyed menu. The flag skips the removal when
  // start() never ran.
  if (_listening) IRunAds::Current().RemoveListener(this);
  _listening = false;
}

// The options screen gets the back button alone; a run gets resume, restart and main menu instead.
void GuiInGameOptions::setMainMenuOptions(bool pValue) {
  show(_btn_back, pValue);
  show(_btn_mainmenu, !pValue);
  show(_btn_resume, !pValue);
  show(_btn_restart, !pValue);
}

void GuiInGameOptions::update() {
  _scale.keepUp(transform());
  if (engine::input().backKeyDown()) pressBack();
  // The back key may just have resumed the run and destroyed this menu, so touches are read only
  // if it still exists.
  if (gameObject().alive()) leerTouch();
}

void GuiInGameOptions::pressBack() {
  if (_inGame) {
    Resume();
  } else if (_panel_gdpr_active) {
    showConsentPanel(false);
  } else {
    engine::world().loadScene(SceneNames::SceneMainMenu);
  }
}

void GuiInGameOptions::leerTouch() {
  for (const std::string& name : GuiTouch::endedTouchNames(cRayLength, Layer)) {
    OnPointerDown(name);
    if (!gameObject().alive()) return;  // resumed or restarted: this menu is gone
  }
}

void GuiInGameOptions::OnPointerDown(const std::string& name) {
  // The control scheme buttons are tried first; a name they take goes no further.
  if (InputSchemeButtons::choose(name, inputButtons())) return;
  if (name == ButtonNames::Pause::btn_resume) {
    Resume();
  } else if (name == ButtonNames::Options::btn_cruz) {
    if (_inGame) {
      Resume();
    } else {
      engine::world().loadScene(SceneNames::SceneMainMenu);
    }
  } else if (name == ButtonNames::btn_back) {
    engine::world().loadScene(SceneNames::SceneMainMenu);
  } else if (name == ButtonNames::btn_mainmenu) {
    askToLeave(false);
  } else if (name == ButtonNames::btn_restart) {
    askToLeave(true);
  } else if (name == ButtonNames::Options::btn_sound) {
    toggleSound();
  } else if (name == ButtonNames::Options::btn_music) {
    toggleMusic();
  } else if (name == ButtonNames::Options::btn_framerate) {
    Configuration::Instance().changeFrameRate();
    showFrameRate();
  } else if (name == ButtonNames::Options::btn_boards) {
    Configuration::Instance().changeOnlineBoards();
    showBoardsChoice();
  } else if (name == ButtonNames::Options::btn_privacy_policy) {
    ShowPrivacyPolicy();
  } else if (name == ButtonNames::Options::btn_gdpr_show) {
    // Ignored while the panel is already open.
    if (!_panel_gdpr_active) showConsentPanel(true);
  } else if (name == ButtonNames::Options::btn_gdpr_no) {
    showConsentPanel(false);
  } else if (name == ButtonNames::Options::btn_gdpr_revoke) {
    engine::log::info("RevokeGDPR()");
    revokeConsent();
  }
}

// Spreads the buttons that are active evenly around x = 0, so a hidden one leaves no gap. Only x
// changes; height and depth stay as the scene set them.
void GuiInGameOptions::layOutSmallButtons() {
  std::vector<engine::GameObject*> row;
  for (const engine::Ref<engine::GameObject>* button : {&_btn_boards, &_btn_privacy_policy, &_btn_gdpr}) {
    if (*button && (*button)->activeSelf()) row.push_back(button->get());
  }
  // Three as wide as the schemes above them, two apart as a pair, one in the middle.
  const float step = row.size() == 3 ? 4.6f : 4.8f;
  for (std::size_t i = 0; i < row.size(); ++i) {
    engine::Transform& at = row[i]->transform();
    // Offsets count from the middle of the row. Three buttons: (0 - 1) * 4.6 = -4.6, then 0 and
    // 4.6. Two: (0 - 0.5) * 4.8 = -2.4, then 2.4. One: 0.
    const float x = (static_cast<float>(i) - static_cast<float>(row.size() - 1) * 0.5f) * step;
    at.setLocalPosition({x, at.localPosition().y, at.localPosition().z});
  }
}

// Online or local boards, offered once the game knows a server.
void GuiInGameOptions::showBoardsChoice() {
  if (!_btn_boards) return;
  const Configuration& configuration = Configuration::Instance();
  show(_btn_boards, configuration.hasLeaderboardServer());
  if (auto* caption = _btn_boards->getComponentInChildren<engine::TextMesh>())
    caption->text = configuration.getOnlineBoards() ? "BOARDS ONLINE" : "BOARDS LOCAL";
}

// Sound, music and the frame rate side by side; without the rate, the two in the middle.
void GuiInGameOptions::showFrameRate() {
  if (!_btn_framerate) return;
  const Configuration& configuration = Configuration::Instance();
  const bool choosable = configuration.isFrameRateChoosable();
  show(_btn_framerate, choosable);
  // Sound and music are moved only when the rate can be chosen; otherwise they keep the places the
  // scene gave them.
  if (!choosable) return;
  for (auto [button, x] : {std::pair{&_btn_sound, -4.6f}, std::pair{&_btn_music, 0.0f}}) {
    if (!*button) continue;
    engine::Transform& at = (*button)->transform();
    at.setLocalPosition({x, at.localPosition().y, at.localPosition().z});
  }
  const int rate = configuration.getFrameRate();
  // Two values are not plain rates: kDisplayFrameRate reads "DISPLAY" and 0 reads "UNLIMITED". Any
  // other, such as 60, reads "60 FPS".
  const std::string shown = rate == Configuration::kDisplayFrameRate ? "DISPLAY"
                            : rate == 0                              ? "UNLIMITED"
                                                                     : std::to_string(rate) + " FPS";
  if (auto* caption = _btn_framerate->getComponentInChildren<engine::TextMesh>()) caption->text = "FRAMES\n" + shown;
}

void GuiInGameOptions::Resume() {
  if (_game) _game->setGameState(eGameState::begin);
  // The change of state may already have removed this menu, hence the check before destroying it.
  if (gameObject().alive()) engine::world().destroy(gameObject());
}

void GuiInGameOptions::askToLeave(bool restart) {
  // One report per request: a second press (or a stray report) must not pay again.
  if (_awaitingReport || !_game) return;
  // Both fields are set before the report goes out, so that an answer given during the call finds
  // them ready.
  _restartPressed = restart;
  _awaitingReport = true;
  IRunAds::Current().OnLose();
}

// Only the Lose report that askToLeave() is waiting for counts. The result is ignored: the player
// leaves or restarts however the ad ended.
void GuiInGameOptions::OnAdClose(Placements placement, bool) {
  if (placement != Placements::Lose || !_awaitingReport) return;
  _awaitingReport = false;
  if (!_game) return;
  if (_restartPressed) {
    // The old run is saved before init() starts a new one.
    _game->SavePlayerGameInfo();
    _game->init();  // the new run's countdown takes this menu away
    return;
  }
  leaveRun();
}

// Called from OnAdClose() once _game is known to exist. The steps after the load still use _game,
// so they rely on it outliving the loadScene() call.
void GuiInGameOptions::leaveRun() {
  // Until the menus exist the load fails (logged); the run then stays paused, unpaid.
  if (!engine::world().loadScene(SceneNames::SceneCarSelection)) return;
  _game->SavePlayerGameInfo();
  _game->setMusic(false);
  // The time scale reaches beyond this menu, so it goes back to normal speed for the scene that
  // follows.
  engine::time().setTimeScale(1);
}

void GuiInGameOptions::toggleSound() {
  Configuration& configuration = Configuration::Instance();
  configuration.changeSound();
  mark(_btn_sound, configuration.getSound());
  // A paused run stays silent; its countdown sets the volume again.
  if (!_inGame) engine::Runtime::current().setMasterVolume(configuration.getSound() ? 1.0f : 0.0f);
}

void GuiInGameOptions::toggleMusic() {
  Configuration& configuration = Configuration::Instance();
  configuration.changeMusic();
  mark(_btn_music, configuration.getMusic());
  // The setting is stored even if the scene has no music source; when there is one, the change is
  // heard at once.
  if (auto* music = engine::world().findComponent<engine::AudioSource>(ObjectNames::MusicSource)) {
    music->volume = configuration.getMusic() ? 1.0f : 0.0f;
  }
}

// An address is opened only if it is present and passes the web address check. Otherwise a warning
// is logged and nothing opens, so a wrong configuration value never reaches the platform.
void GuiInGameOptions::ShowPrivacyPolicy() {
  CloudServicesManager* cloud = CloudServicesManager::Instance();
  const std::string address = cloud ? cloud->GetValueString(cPrivacyPolicyKey) : "";
  if (address.empty()) {
    Logger::Log(kClassName, "ShowPrivacyPolicy(): no privacy policy address configured", logType::warning);
  } else if (!WebAddress::isWebAddress(address)) {
    Logger::Log(kClassName, "ShowPrivacyPolicy(): the privacy policy address is not a web address", logType::warning);
  } else {
    engine::application().openURL(address);
  }
}

// The flag follows the panel because the back key and the show button both consult it.
void GuiInGameOptions::showConsentPanel(bool shown) {
  show(_panel_gdpr, shown);
  _panel_gdpr_active = shown;
}

// In the GDPR and CCPA zones the choice is offered whatever the answer was; elsewhere only after
// an acceptance. Without a manager there is nothing to withdraw from, so the button stays hidden.
bool GuiInGameOptions::consentWithdrawable() {
  PrivacyManager* privacy = PrivacyManager::Instance();
  if (!privacy) return false;
  const services::IConsentService::Zone zone = privacy->Zone();
  return zone == services::IConsentService::Zone::Gdpr || zone == services::IConsentService::Zone::Ccpa ||
         privacy->Answer() == PrivacyAnswer::Accepted;
}

void GuiInGameOptions::revokeConsent() {
  if (PrivacyManager* privacy = PrivacyManager::Instance()) {
    privacy->RevokeConsent();
  } else {
    Logger::Log(kClassName, "RevokeConsent(): no consent manager, the consent stays as it is", logType::warning);
  }
}

// Built anew for each call from the scene's references, so nothing here holds on to the button
// pointers.
InputSchemeButtons::Buttons GuiInGameOptions::inputButtons() const {
  return {_btn_input1.get(), _btn_input2.get(), _btn_input3.get()};
}
