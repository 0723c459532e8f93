#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The trigger volume of a road piece: the first time the player's car or the race
// opponent drives in, it lays the next piece at its child "FrontLimit".
class RoadSpawner : public engine::Component {
 public:
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  // An object entered the volume (what the trigger report hands over).
  void entered(const engine::GameObject& other);
  bool hasLaidNext() const { return _collision; }

 private:
  void layNext();

  bool _collision = false;   // the next piece has been laid
  int CollaiderControl = 0;  // trigger entries counted
};
