#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"

namespace engine {
class GameObject;
class Collider;
}  // namespace engine

// The gate across the road every 8000 units: refills the timer and scores in the
// endless modes, and is the finish line in a race.
class Checkpoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _cuadros;  // the chequered finish pattern, set by the scene
  engine::Ref<engine::TextMesh> _texto;      // the gate's sign, set by the scene

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  // An object entered or left the gate (what the trigger reports hand over).
  void entered(const engine::GameObject& other);
  void left(const engine::GameObject& other);
};
