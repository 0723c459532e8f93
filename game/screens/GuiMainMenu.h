#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/IQKListener.h"
#include "game/common/ScreenScale.h"

// The main menu: play, options, leaderboards, rate and share. The program quits when the
// ads facade reports the exit moment closed.
class GuiMainMenu : public engine::Component, public IQKListener {
 public:
  static constexpr float cRayLength = 10;

  // An addition for desktops, where Escape is at hand: the back key asks whether to
  // quit, through this dialog (set by the scene; may be absent) and its
  // "btn_quit_yes" / "btn_quit_no".
  engine::Ref<engine::GameObject> _quitDialog;

  void awake() override;
  void update() override;
  void onDestroy() override;
  void OnAdClose(Placements placement, bool result) override;

 private:
  void leerTouch();
  void OnPointerDown(const std::string& name);
  void showQuitDialog(bool shown);
  // Each row of the small buttons centred on those it shows (a button is gone offline).
  void centreRows();
  ScreenScale _scale;
};
