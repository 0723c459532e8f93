#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collision;
}  // namespace engine

// A cross-traffic car ("Transversal Car") that shuttles across the highway on its
// cross road, creeps back when something is in its way, and once hit is a light body
// the player's car can throw into the air.
class IACarTransversal : public engine::Component {
 public:
  static constexpr float kSpeed = 15;
  static constexpr float kBackOff = 10;
  static constexpr float kMinX = -40;
  static constexpr float kMaxX = 60;
  static constexpr float kHitMass = 50;

  void awake() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;

  bool detectForwardCars();
  bool getForward() const { return _forward; }
  bool getChoco() const { return choco; }

 private:
  bool _forward = false;
  bool choco = false;
  std::vector<engine::RaycastHit> _hits;
};
