#include <glm/geometric.hpp>

#include "game/common/Common.h"
#include "game/vehicles/CarController.h"

void CarController::Speedometer::CalcSpeed(const engine::vec3& currentPosition, float pVelocity) {
  KPH = pVelocity * Common::cCoeficienteVelocidad;
  MPH = KPH / 1.609344f;
  // Only the movement along the road counts: sideways drift is not distance driven.
  const engine::vec3 alongRoad{0, 0, currentPosition.z};
  Distance = glm::distance(lastPos, alongRoad);
  lastPos = alongRoad;
}
