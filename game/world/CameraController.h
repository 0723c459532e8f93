#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/GameEnums.h"
#include "game/world/Camara.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The run's main camera ("Main Camera"): follows the player's car at one of three
// presets, shakes sideways after a crash, jitters and widens its view under nitro.
class CameraController : public engine::Component {
 public:
  static constexpr float cColisiontime = 0.1f;  // length of a crash shake
  static constexpr float cFieldOfViewNormal = 60.0f;
  static constexpr float cFieldOfViewNitro = 80.0f;

  std::array<Camara, static_cast<int>(eCamara::MaxCamaras)> Camaras;  // by eCamara, set by the scene

  void start() override;
  void update() override;

  void setPlayerCar(engine::Transform& playerCar);
  void changeCamera();
  void setCollision(float pFuerza);
  void CameraEffectNitro();
  void CameraEffectFadeOut(bool In);

  eCamara getCamaraActual() const { return _camaraActual; }
  bool inNitroView() const { return _cameraInNitro; }

  // The sideways crash-shake offset with `remaining` seconds of shake left.
  static float shakeOffset(float remaining, float amplitude);

 private:
  const Camara& preset() const { return Camaras[static_cast<std::size_t>(_camaraActual)]; }
  void setPitch(float pitch);

  engine::Ref<engine::GameObject> _playerCar;
  eCamara _camaraActual = eCamara::Camara3;
  float _posX = 0;
  float _collisionTime = 0;
  float desplazamientoX = 0.2f;
  bool _cameraInNitro = false;
  float timercamera = 0;
};
