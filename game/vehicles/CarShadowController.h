#pragma once

#include "engine/core/Component.h"

// On the car's flat shadow (tagged "CarShadow"): keeps it on the road under the car,
// turned with the car's heading only.
class CarShadowController : public engine::Component {
 public:
  void update() override;
};
