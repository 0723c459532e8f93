/*
 * Polls finished touches once a frame and matches the touched object's name, first against the
 * three scheme buttons, then against play and back. A scheme press is stored at once, so play has
 * no choice of its own left to save.
 */
#include "game/screens/GuiInputSelection.h"

#include "engine/core/Runtime.h"
#include "game/common/ButtonNames.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"

void GuiInputSelection::start() {
  _scale.apply(transform());
  InputSchemeButtons::loadBtn_modes(inputButtons());
}

void GuiInputSelection::update() {
  _scale.keepUp(transform());
  for (const std::string& name : GuiTouch::endedTouchNames(cRayLength, Layer)) OnPointerDown(name);
}

void GuiInputSelection::OnPointerDown(const std::string& name) {
  if (InputSchemeButtons::choose(name, inputButtons())) return;
  if (name == ButtonNames::btn_play) {
    Configuration& configuration = Configuration::Instance();
    // GuiTimeSelection::openNextScene() reads this flag and skips the input selection once it is
    // set. Leaving by the back button does not set it.
    configuration.setInputSelectionShowed();
    configuration.loadIngame();
  } else if (name == ButtonNames::btn_back) {
    engine::world().loadScene(SceneNames::SceneTimeSelection);
  }
}

InputSchemeButtons::Buttons GuiInputSelection::inputButtons() const {
  return {_btn_input1.get(), _btn_input2.get(), _btn_input3.get()};
}
