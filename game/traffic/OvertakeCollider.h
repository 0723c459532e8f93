#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// A trigger volume around the player's car, a child of it: every traffic car that
// leaves it while the player is fast enough is one overtake.
class OvertakeCollider : public engine::Component {
 public:
  void onTriggerExit(engine::Collider& other) override;
};
