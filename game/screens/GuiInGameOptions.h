#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"
#include "game/common/IQKListener.h"
#include "game/common/ScreenScale.h"
#include "game/screens/InputSchemeButtons.h"

class Game;

// Sound, music and the input scheme; twice over: the pause menu of a run (an object
// named "Game" exists), which also resumes, restarts or leaves the run, and the
// options scene of the main menu.
class GuiInGameOptions : public engine::Component, public IQKListener {
 public:
  static constexpr float cRayLength = 10;
  static constexpr const char* cPrivacyPolicyKey = "url_privacy_policy";

  // All set by the scene.
  std::uint32_t Layer = engine::kDefaultRaycastLayers;
  engine::Ref<engine::GameObject> _btn_back;  // options scene only
  engine::Ref<engine::GameObject> _btn_mainmenu;
  engine::Ref<engine::GameObject> _btn_resume;
  engine::Ref<engine::GameObject> _btn_restart;
  engine::Ref<engine::GameObject> _btn_input1;
  engine::Ref<engine::GameObject> _btn_input2;
  engine::Ref<engine::GameObject> _btn_input3;
  engine::Ref<engine::GameObject> _btn_sound;
  engine::Ref<engine::GameObject> _btn_music;
  engine::Ref<engine::GameObject> _btn_framerate;  // shown where the program holds the rate
  engine::Ref<engine::GameObject> _btn_boards;     // shown once a leaderboard server is known
  engine::Ref<engine::GameObject> _btn_gdpr;
  engine::Ref<engine::GameObject> _panel_gdpr;
  engine::Ref<engine::GameObject> _btn_privacy_policy;
  engine::Ref<engine::TextMesh> _title;  // says which of the two this is

  void start() override;
  void update() override;
  void onDestroy() override;
  void OnAdClose(Placements placement, bool result) override;

  // Shows the options scene's back button (true) or the run's buttons (false).
  void setMainMenuOptions(bool pValue);
  // A new countdown; the menu goes.
  void Resume();
  // Opens the remote-configuration address of the privacy policy in the browser.
  void ShowPrivacyPolicy();

  bool isInGame() const { return _inGame; }
  bool isConsentPanelShown() const { return _panel_gdpr_active; }
  // A leave or restart was asked for and the ads facade has not reported it yet.
  bool isAwaitingReport() const { return _awaitingReport; }

 private:
  void leerTouch();
  void OnPointerDown(const std::string& name);
  void pressBack();
  void askToLeave(bool restart);
  void leaveRun();
  void toggleSound();
  void toggleMusic();
  void showFrameRate();
  void showBoardsChoice();
  // The small buttons below (the boards, the privacy policy and settings) that show, side by side.
  void layOutSmallButtons();
  void showConsentPanel(bool shown);
  // The consent manager forgets the recorded consent, the ad network's too.
  void revokeConsent();
  // In a zone that asks about the player's data, or with an acceptance kept: the
  // privacy settings are offered, so that the answer can be withdrawn.
  static bool consentWithdrawable();
  InputSchemeButtons::Buttons inputButtons() const;

  engine::Ref<Game> _game;
  ScreenScale _scale;
  bool _inGame = false;
  bool _restartPressed = false;
  bool _panel_gdpr_active = false;
  bool _awaitingReport = false;
  bool _listening = false;
};
