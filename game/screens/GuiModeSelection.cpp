/*
 * Stores the mode of the touched button in Configuration and goes on to the time selection; the
 * back key and the back button both return to the car selection. Names that match no button are
 * ignored.
 */
#include "game/screens/GuiModeSelection.h"

#include "engine/core/Runtime.h"
#include "game/common/ButtonNames.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"

void GuiModeSelection::awake() { _scale.apply(transform()); }

void GuiModeSelection::update() {
  _scale.keepUp(transform());
  if (engine::input().backKeyDown()) engine::world().loadScene(SceneNames::SceneCarSelection);
  for (const std::string& name : GuiTouch::endedTouchNames(cRayLength, Layer)) OnPointerDown(name);
}

void GuiModeSelection::OnPointerDown(const std::string& name) {
  auto choose = [](eGameMode mode) {
    // Stored before the next scene is asked for, so that scene and the ones after it find the new
    // mode.
    Configuration::Instance().setGameMode(mode);
    engine::world().loadScene(SceneNames::SceneTimeSelection);
  };
  if (name == ButtonNames::Mode::btn_oneway) {
    choose(eGameMode::OneWay);
  } else if (name == ButtonNames::Mode::btn_twoway) {
    choose(eGameMode::TwoWay);
  } else if (name == ButtonNames::Mode::btn_race) {
    choose(eGameMode::Race);
  } else if (name == ButtonNames::btn_back) {
    engine::world().loadScene(SceneNames::SceneCarSelection);
  }
}
