#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// A trigger volume that follows the player's car, aligned with the world: traffic
// cars that reach it go back to the pool, cross-traffic cars are removed.
class IACarDelete : public engine::Component {
 public:
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
};
