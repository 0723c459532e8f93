#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/common/GameEnums.h"
#include "game/vehicles/ITrafficCarContact.h"

namespace engine {
class AudioSource;
class BoxCollider;
}  // namespace engine

class Game;
class RoadUsers;

// A computer-driven traffic car. It moves itself along its lane every physics step,
// adjusts its speed every frame to what lies ahead, keeps to its side of the road when
// it changes lane, and shows its lamps. Once hit it is a heavy body that flashes and
// honks until the pool parks it again.
class IACarController : public engine::Component, public ITrafficCarContact {
 public:
  // The four lamps, shown or hidden; set by the template.
  struct IACarLight {
    engine::Ref<engine::GameObject> TurnLeft;
    engine::Ref<engine::GameObject> TurnRight;
    engine::Ref<engine::GameObject> BrakeLeft;
    engine::Ref<engine::GameObject> BrakeRight;
  };

  // Lane speeds (units per second) and the automatic lane-change period.
  static constexpr float kLaneSpeeds[4] = {40, 50, 60, 45};
  static constexpr float kAutomaticLaneChangeSeconds = 7;
  static constexpr float kGiveWaySeconds = 0.5f;
  static constexpr float kCrashedMass = 5000;

  std::uint32_t m_mask = engine::kDefaultRaycastLayers;  // set by the template
  IACarLight _lights;                                    // set by the template

  void awake() override;
  void fixedUpdate() override;
  void update() override;

  // --- driving, as the spawner and the pool set it ----------------------------------
  void setNumeroCarril(int n);
  int getNumeroCarril() const { return _numeroCarril; }
  void setVelocity();
  void setCambioCarrilAutomatico();
  bool getCambioCarrilAutomatico() const { return cambioCarrilAutomatico; }
  bool getIsActive() const { return _isActive; }
  void setIsActive(bool active);
  bool getForward() const { return _forward; }
  float getAngulo() const { return _angulo; }
  float getVelocity() const { return velocity; }
  float getTargetVelocity() const { return _targetVelocity; }
  void setTargetVelocity(float v) { _targetVelocity = v; }
  float getTargetPosX() const { return _targetPosX; }
  // The centre x of a lane (1 at the smallest x).
  float laneCentre(int lane) const;

  // --- the player's car --------------------------------------------------------------
  void darLugar() override;
  bool getCollision() const override { return _colision; }
  void setCollision() override;
  bool getPlayerCarCollision() const override { return _playerCarCollision; }
  void setPlayerCarCollision() override { _playerCarCollision = true; }

  // --- the checks, every frame while driving ------------------------------------------
  bool detectForwardCars();
  bool detectCows();
  bool detectSideCars();
  bool getTransversalDetect() const { return transversaldetect; }

  void cambiarCarril();
  void cambiarCarrilAutomatico();
  void updateEngineSound();
  void init();

 private:
  void driveFrame(float dt);
  void showLights(float dt);
  // Every hit along the ray; the vector is kept so that the checks do not allocate.
  const std::vector<engine::RaycastHit>& castAll(const engine::vec3& origin, const engine::vec3& direction,
                                                 float length, std::uint32_t mask);
  // The same for a ray that counts only the road users of `kinds`: no cast at all
  // when none of them is near it.
  const std::vector<engine::RaycastHit>& castFor(std::uint8_t kinds, const engine::vec3& origin,
                                                 const engine::vec3& direction, float length, std::uint32_t mask);
  bool isSelf(const engine::GameObject& object) const;
  engine::vec3 boxSize() const;

  bool _forward = false;
  bool _colision = false;
  bool _playerCarCollision = false;
  bool _isActive = false;
  bool _blinkTurnLigths = false;
  bool _ligthsTurnEnabled = false;
  bool _ligthsBrakeEnabled = false;
  bool _ligthsEmergencyEnabled = false;
  float _ligthsTimer = 0;
  float _hornTimer = 0;
  float _angulo = 0;
  engine::quat _heading{1, 0, 0, 0};
  float _headingAngulo = std::numeric_limits<float>::quiet_NaN();  // `_angulo` that `_heading` is of
  float _anchoCarril = 5;
  float _desplazamientoCarril = 2.5f;
  float velocity = 0;
  float _targetVelocity = 0;
  float _targetPosX = 0;
  int _numeroCarril = 0;
  bool _nightMode = false;
  bool cambioCarrilAutomatico = false;
  bool transversaldetect = false;
  engine::Ref<Game> _game;
  eGameMode _gameMode = eGameMode::OneWay;
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::BoxCollider> _box;
  std::vector<engine::RaycastHit> _hits;
  RoadUsers* _roadUsers = nullptr;  // the runtime's, which outlives the car
};
