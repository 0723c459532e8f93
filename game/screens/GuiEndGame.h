#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"
#include "game/common/IQKListener.h"
#include "game/common/ScreenScale.h"

class Game;

// The end-of-run screen: pays the run's coins in, reports the run to the ads facade,
// shows the results, offers to double the coins for a rewarded video, and once the
// facade has answered, a restart or the way back to the car selection.
class GuiEndGame : public engine::Component, public IQKListener {
 public:
  static constexpr float cRayLength = 10;

  // All set by the scene.
  std::uint32_t Layer = engine::kDefaultRaycastLayers;
  engine::Ref<engine::GameObject> _Botonera;
  engine::Ref<engine::GameObject> _Labels;  // carries LabelsGuiEndGame
  engine::Ref<engine::GameObject> _btn_adsReward;
  engine::Ref<engine::GameObject> _Popup_Reward;
  engine::Ref<engine::TextMesh> Text_Popup_Reward;

  // At once when the run ends: a program that stops on that frame has paid the run in.
  void awake() override;
  void update() override;
  void onDestroy() override;
  void OnAdClose(Placements placement, bool result) override;

  int getCoinsRewards() const { return _CoinsRewards; }

 private:
  void hitTest(const engine::vec2& point);
  void OnPointerDown(const std::string& name);
  void goToCarSelection();
  void CoinsRewards();
  void HideContent();
  void ShowContent();
  void payReward();
  bool popupShown() const;

  int _CoinsRewards = 0;
  engine::Ref<Game> _game;
  bool touched = false;
  bool _rewardPending = false;  // our own ShowRewarded, not yet reported
  bool _listening = false;
  ScreenScale _scale;
};
