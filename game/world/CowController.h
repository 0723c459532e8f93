#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"

namespace engine {
class GameObject;
class Collision;
}  // namespace engine

class Game;
class CameraController;

// A cow that walks across the road once the player is near; hit by the player it
// flies into the screen and cracks the glass, hit by traffic it topples.
class CowController : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;  // plays the cow's animations, set by the scene

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;

  // Something ran into the cow (what the collision report hands over).
  void hitBy(const engine::GameObject& other);

  // Started on the low-x side and walks towards +x.
  bool AIzqCow() const { return _AIzq; }
  bool hitByPlayer() const { return CollisionOn; }
  bool hitByTraffic() const { return CollisionOn2; }

 private:
  void flyToCamera();
  void walk();
  void topple();

  bool _AIzq = false;
  bool CollisionOn = false;   // hit by the player's car
  bool CollisionOn2 = false;  // hit by a traffic car
  bool YaRoto = false;        // the glass has been cracked by this cow
  engine::Ref<CameraController> _camara;
  engine::Ref<Game> _game;
};
