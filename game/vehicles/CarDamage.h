#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"

namespace engine {
class Collision;
}

class CarController;

// Dents the car's meshes where it is hit; a hit at the front also breaks the head
// lights. Dents add up and are never repaired during the car's life.
class CarDamage : public engine::Component {
 public:
  float maxMoveDelta = 1;           // largest move of one vertex by one impact
  float maxCollisionStrength = 50;  // impact strength of a full-force hit
  float YforceDamp = 0.1f;          // weight of the vertical relative velocity
  float demolutionRange = 0.5f;     // radius around the impact within which vertices move
  float impactDirManipulator = 0;   // 0: straight away from the impact, 1: towards the car's centre
  std::vector<engine::Ref<engine::MeshRenderer>> optionalMeshList;  // empty: every mesh of the car
  engine::Ref<CarController> _Car;                                  // whose LightCrash a front hit sets

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  // Pushes the vertices around a world point inwards with a force of 0..1.
  void OnMeshForce(const engine::vec3& originPos, float force);
  // How hard a hit is, 0..1: the relative velocity (its vertical part weighted by
  // YforceDamp) along the contact normal's share towards the car's centre.
  float impactStrength(const engine::vec3& relativeVelocity, const engine::vec3& normal,
                       const engine::vec3& towardsCar) const;

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> meshfilters;
  float sqrDemRange = 0;
  bool _initialized = false;
};
