#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

namespace engine {
class GameObject;
struct Touch;
}  // namespace engine

class Game;
class CarController;

// The driving input of the in-run screen (tagged "HUD"): touches on the named
// controls and the device tilt become the car's two axes, horn and nitro, in the
// player's input scheme; also pause, camera switch and the cracked-glass overlay.
class HUD : public engine::Component {
 public:
  std::uint32_t Layer = 0;                          // layers the hit-test ray may hit, set by the scene
  engine::Ref<engine::GameObject> Input1;           // layout of input scheme 1, set by the scene
  engine::Ref<engine::GameObject> Input2;           // layout of input scheme 2, set by the scene
  engine::Ref<engine::GameObject> Input3;           // layout of input scheme 3, set by the scene
  engine::Ref<engine::SpriteRenderer> _CrashGlass;  // the cracked-glass overlay, set by the scene

  float ejeX = 0;  // steering, -1 full left .. +1 full right
  float ejeY = 0;  // throttle: +1 accelerate, -1 brake, 0 coast
  // The controls held in this frame; cleared at the start of every frame.
  bool TouchAccelerate = false;
  bool TouchBrake = false;
  bool TouchTurnLeft = false;
  bool TouchTurnRight = false;
  bool TouchHorn = false;
  bool TouchNitro = false;

  void start() override;
  void update() override;

  // Shows the layout of the current input scheme, hides the others and the overlay.
  void init();
  void setCrashGlass(bool show);

 private:
  // Whether accelerate, brake, right or left is held.
  bool leerTouch();
  void actualizarEjes();
  // Whether steering is by tilt.
  bool leerAcelerometro();
  // The control a touch meets, by a ray from the screen camera of that length.
  engine::GameObject* hitControl(const engine::Touch& touch, float length) const;
  void holdControl(const std::string& name);   // read while a touch is held
  void pressControl(const std::string& name);  // read when a touch begins

  engine::Ref<engine::Camera> _guiCamera;
  engine::Ref<Game> _game;
  engine::Ref<CarController> car;
};
