/*
 * Ties the three scheme buttons to the stored turn and acceleration modes. choose() turns a button
 * name into a scheme number and that into a pair of modes to store; loadBtn_modes() goes the other
 * way, so the markers follow the configuration and not the press itself.
 */
#include "game/screens/InputSchemeButtons.h"

#include "engine/core/GameObject.h"
#include "game/common/ButtonNames.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/screens/BtnController.h"

namespace {
void mark(engine::GameObject* button, bool on) {
  // A missing button, or one without a BtnController, is skipped.
  if (auto* controller = button ? button->getComponent<BtnController>() : nullptr) controller->changeSprite(on);
}
}  // namespace

int InputSchemeButtons::schemeOfButton(const std::string& name) {
  if (name == ButtonNames::InputSelection::btn_inputmode1) return 1;
  if (name == ButtonNames::InputSelection::btn_inputmode2) return 2;
  if (name == ButtonNames::InputSelection::btn_inputmode3) return 3;
  return 0;
}

void InputSchemeButtons::loadBtn_modes(const Buttons& buttons) {
  for (engine::GameObject* button : buttons) mark(button, false);
  const int scheme = Common::inputSchemeOf(Configuration::Instance().getInputMode());
  // Schemes count from 1 and the array from 0, so scheme 3 marks buttons[2].
  if (scheme > 0) mark(buttons[static_cast<std::size_t>(scheme - 1)], true);
}

void InputSchemeButtons::setInputMode(eInputMode turn, eInputMode acceleration, const Buttons& buttons) {
  Configuration& configuration = Configuration::Instance();
  configuration.setTurnMode(turn);
  configuration.setAccelerationMode(acceleration);
  loadBtn_modes(buttons);
}

bool InputSchemeButtons::choose(const std::string& name, const Buttons& buttons) {
  const int scheme = schemeOfButton(name);
  if (scheme == 0) return false;
  const sInputMode mode = Common::inputScheme(scheme);
  setInputMode(mode.turnMode, mode.accelerateMode, buttons);
  return true;
}
