#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/common/GameEnums.h"

namespace engine {
class Collider;
}
class Game;

// A trigger volume that leaps ahead of the player: each time the player's car drives
// into it, it lays a batch of parked pool cars on the road ahead (or one car just
// behind a slow player) and moves on.
class IACarSpawner : public engine::Component {
 public:
  struct IACarSpawnerOptions {
    int CantidadAutos = 4;  // base cars per batch
    int LargoRoad = 400;    // road a batch covers, and the leap of the volume
  };

  static constexpr float kSlowPlayerSpeed = 35;
  static constexpr float kBehindDistance = 15;
  static constexpr float kSlowLeap = 20;
  static constexpr float kBatchStart = 120;
  static constexpr float kBatchClearance = 100;  // about 50 clear before and after the spot
  static constexpr float kPlacementHeight = 0.2f;

  std::uint32_t m_mask = engine::kDefaultRaycastLayers;  // set by the scene
  IACarSpawnerOptions RaceModeOptions;                   // set by the scene
  IACarSpawnerOptions TimeModeOptions;                   // set by the scene

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  void SpawnIACars();
  void SpawnBackIACars();
  // Cars in the next batch laid at the volume's present place.
  int batchSize() const;
  const IACarSpawnerOptions& modeOptions() const { return *_modeOptions; }
  // x of the centre of lane index a (0 at the smallest x).
  float laneColumn(int a) const { return _desplazamientoCarril + _anchoCarril * static_cast<float>(a); }
  // Nothing on m_mask along S centred on (x, z).
  bool isFree(float x, float z, float S) const;

 private:
  void place(engine::GameObject& car, int lane, float z, bool automaticLaneChanges);
  int randomLane() const;

  const IACarSpawnerOptions* _modeOptions = &TimeModeOptions;
  float _anchoCarril = 5;
  float _desplazamientoCarril = 2.5f;
  bool _modoDebug = false;
  engine::Ref<Game> _game;
  eGameMode _gameMode = eGameMode::OneWay;
};
