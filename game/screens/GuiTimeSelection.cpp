/*
 * Stores day or night and picks the scene that follows; back, by key or by button, returns to the
 * mode selection. Touches are polled each frame and matched by object name.
 */
#include "game/screens/GuiTimeSelection.h"

#include "engine/core/Runtime.h"
#include "game/common/ButtonNames.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"

void GuiTimeSelection::awake() { _scale.apply(transform()); }

void GuiTimeSelection::update() {
  _scale.keepUp(transform());
  if (engine::input().backKeyDown()) engine::world().loadScene(SceneNames::SceneModeSelection);
  for (const std::string& name : GuiTouch::endedTouchNames(cRayLength, Layer)) OnPointerDown(name);
}

void GuiTimeSelection::OnPointerDown(const std::string& name) {
  if (name == ButtonNames::Time::btn_day) {
    openNextScene(false);
  } else if (name == ButtonNames::Time::btn_night) {
    openNextScene(true);
  } else if (name == ButtonNames::btn_back) {
    engine::world().loadScene(SceneNames::SceneModeSelection);
  }
}

void GuiTimeSelection::openNextScene(bool night) {
  Configuration& configuration = Configuration::Instance();
  configuration.setNightMode(night);
  // The first test outranks the night flag: until the input selection has been confirmed, day and
  // night both lead there, and the choice survives only as the night mode stored above.
  const char* next = !configuration.getInputSelectionShowed() ? SceneNames::SceneInputSelection
                     : night                                  ? SceneNames::SceneInGameNight
                                                              : SceneNames::SceneInGame;
  engine::world().loadScene(next);
}
