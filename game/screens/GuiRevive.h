#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/IQKListener.h"
#include "game/common/ScreenScale.h"

class Game;

// The revive offer: go on with the run for coins or for a rewarded video, or end it.
// It is answered once: paid, watched or declined, it takes no further touch.
class GuiRevive : public engine::Component, public IQKListener {
 public:
  static constexpr float cRayLength = 20;

  // All set by the scene.
  std::uint32_t _Layer = engine::kDefaultRaycastLayers;
  engine::Ref<engine::GameObject> _btn_Yes_Coins;
  engine::Ref<engine::GameObject> _btn_Yes_Video;
  engine::Ref<engine::TextMesh> _coins;

  void start() override;
  void update() override;
  void onDestroy() override;
  void OnAdClose(Placements placement, bool result) override;

  bool isVideoPending() const { return _videoPending; }

 private:
  void OnPointerUp(const engine::vec2& point);
  void OnPointerDown(const std::string& name);
  // Shows the buttons of the ways that can pay; the only one in the middle.
  void layOut(bool coins, bool video);
  void goReviveYesCoins();
  void goReviveYesVideo();
  void goReviveNo();
  void close();

  engine::Ref<engine::Camera> _camera;
  engine::Ref<Game> _game;
  bool _answered = false;
  bool _videoPending = false;  // our own ShowRewarded, not yet reported
  bool _listening = false;
  ScreenScale _scale;
};
