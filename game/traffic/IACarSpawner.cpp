/*
 * Lays traffic cars on the road when the player's car enters the volume, then moves the volume
 * along z so that it can be entered again. The player's speed decides between one car behind and a
 * batch ahead. Either way a car is fetched from the game, its spot is tested with a ray, and only
 * then is it activated, so a car whose spot is taken is left as it was.
 */
#include "game/traffic/IACarSpawner.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"
#include "game/run/Game.h"
#include "game/traffic/IACarController.h"
#include "game/world/WorldLookup.h"

namespace {
constexpr float kRayHeight = 0.5f;

float boxLength(const engine::GameObject& car) {
  const engine::BoxCollider* box = car.getComponent<engine::BoxCollider>();
  return box ? box->size().z * car.transform().lossyScale().z : 0;
}
}  // namespace

void IACarSpawner::start() {
  _game = world_lookup::findGame();
  _gameMode = Configuration::Instance().getGameMode();
  _modeOptions = _gameMode == eGameMode::Race ? &RaceModeOptions : &TimeModeOptions;
  if (_game) {
    _modoDebug = _game->GetModoDebug();
    _anchoCarril = _game->AnchoRoad / static_cast<float>(_game->CantidadCarriles);
  }
  // Half a lane leads to the first centre: lanes 5 wide give 2.5, and laneColumn() then yields
  // 2.5, 7.5, 12.5 and so on.
  _desplazamientoCarril = _anchoCarril / 2;
}

void IACarSpawner::onTriggerEnter(engine::Collider& other) {
  // The two spawn methods use _game without testing it, so this check has to come before them.
  if (_modoDebug || !_game || !other.gameObject().compareTag(ObjectTags::PlayerCar)) return;
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (!body) body = other.gameObject().getComponent<engine::Rigidbody>();
  const float speed = body ? glm::length(body->velocity()) : 0;
  engine::Transform& t = transform();
  if (speed < kSlowPlayerSpeed) {
    SpawnBackIACars();
    t.setPosition(t.position() + engine::vec3{0, 0, kSlowLeap});
  } else {
    SpawnIACars();
    // The leap equals the stretch a batch is spread over, so the next batch begins where this
    // one's stretch ends.
    t.setPosition(t.position() + engine::vec3{0, 0, static_cast<float>(_modeOptions->LargoRoad)});
  }
}

int IACarSpawner::batchSize() const {
  if (_gameMode == eGameMode::Race) return _modeOptions->CantidadAutos;
  // Outside race mode a batch grows by one car per 5000 units of z: with 4 base cars, z = 12000
  // gives floor(2.4 + 4) = 6.
  return static_cast<int>(
      std::floor(transform().position().z * 0.0002f + static_cast<float>(_modeOptions->CantidadAutos)));
}

int IACarSpawner::randomLane() const { return engine::random().range(0, _game ? _game->CantidadCarriles : 4); }

bool IACarSpawner::isFree(float x, float z, float S) const {
  // The ray starts half of S before the spot: for z = 520 and S = 104 it covers 468 to 572.
  engine::RaycastHit hit;
  return !engine::physics().raycast({x, kRayHeight, z - S / 2}, {0, 0, 1}, hit, S, m_mask);
}

void IACarSpawner::place(engine::GameObject& car, int lane, float z, bool automaticLaneChanges) {
  IACarController* controller = car.getComponent<IACarController>();
  if (!controller) return;
  car.transform().setPosition({laneColumn(lane), kPlacementHeight, z});
  controller->setIsActive(true);
  // Lanes are counted from 0 here but from 1 in the controller.
  controller->setNumeroCarril(lane + 1);
  controller->setVelocity();
  if (automaticLaneChanges) controller->setCambioCarrilAutomatico();
}

void IACarSpawner::SpawnBackIACars() {
  engine::GameObject* player = _game->getPlayerCar();
  if (!player) return;
  const int lane = randomLane();
  const float z = player->transform().position().z - kBehindDistance;
  engine::GameObject* car = _game->getIACar();
  if (!car || !isFree(laneColumn(lane), z, boxLength(*car))) return;
  place(*car, lane, z, false);
}

void IACarSpawner::SpawnIACars() {
  const int count = batchSize();
  const float origin = transform().position().z;
  for (int i = 0; i < count; ++i) {
    const int lane = randomLane();
    // With the volume at 1000, 4 cars and 400 of road, the spots are 1120, 1220, 1320 and 1420.
    const float z = origin + kBatchStart +
                    static_cast<float>(i) * (static_cast<float>(_modeOptions->LargoRoad) / static_cast<float>(count));
    engine::GameObject* car = _game->getIACar();
    if (!car) continue;
    // A taken spot is given up, not retried, so a batch can come out smaller than count.
    if (!isFree(laneColumn(lane), z, boxLength(*car) + kBatchClearance)) continue;
    place(*car, lane, z, i == 1 || i == 5);
  }
}
