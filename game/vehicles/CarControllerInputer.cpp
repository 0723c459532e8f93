/*
 * Stores both driving axes exactly as given, overwriting the previous pair.
 */
#include "game/vehicles/CarController.h"

void CarController::Inputer::SetAxis(float pVertical, float pHorizontal) {
  vertical = pVertical;
  horizontal = pHorizontal;
}
