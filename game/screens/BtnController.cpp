/*
 * Shows or hides the marker object; without one the call does nothing.
 */
#include "game/screens/BtnController.h"

#include "engine/core/GameObject.h"

void BtnController::changeSprite(bool pEnabled) {
  if (_btnOn) _btnOn->setActive(pEnabled);
}
