#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/common/GameEnums.h"
#include "game/run/GameState.h"
#include "game/run/ITrafficPool.h"

namespace engine {
class GameObject;
}
namespace Market {
class Store;
class Currency;
}  // namespace Market

class Checkpoint;
class TemplatesList;
class HUD;

// One run of driving, on the object named "Game": builds the run in place (init),
// runs its state machine, scores, keeps health, nitro and the timer, decides between
// revive and end, pays the coins and reports the results.
class Game : public engine::Component {
 public:
  // --- tuning, set by the scene ----------------------------------------------------
  bool _modoDebug = false;                           // timer counts up, the run never ends by itself, no traffic
  float MaxHealth = 100;                             // health at the start and after a revive
  int MinVelocityOverTake = 0;                       // KPH above which an overtake counts
  int MinVelocityHighSpeed = 0;                      // KPH above which time is high-speed time
  int MinVelocityOppositeDistance = 0;               // KPH above which oncoming-side distance counts
  int ScoreOverTake = 0;                             // points per overtake
  int ScoreHighSpeedTime = 0;                        // points per second of high-speed time
  int ScoreDistance = 0;                             // points per world unit driven
  int ScoreOppositeDistance = 0;                     // extra points per unit on the oncoming side
  int ScoreCheckpoint = 0;                           // points per checkpoint (not Race)
  int ScoreWinRace = 0;                              // race win bonus before the car-index factor
  int MaxIACarPool = 0;                              // traffic cars in the pool
  float InitialTime = 1;                             // seconds at the start; the minimum after a revive (> 0)
  float CheckpointTime = 0;                          // seconds the timer is set to at a checkpoint
  float RaceDistance = 0;                            // race length for the remaining-distance read-out
  float CoeficienteMoneyDay = 0;                     // coins per point by day
  float CoeficienteMoneyNight = 0;                   // coins per point by night
  float AnchoRoad = 20;                              // road width
  int CantidadCarriles = 4;                          // lanes (3 or more)
  engine::Ref<Checkpoint> _checkpoint;               // the one checkpoint gate
  engine::Ref<engine::AudioSource> _audioSource;     // one-shot sounds (the "Game" object's own)
  engine::AudioClipPtr _hornSound;                   // player horn
  engine::AudioClipPtr _skidSound;                   // tyre skid
  std::vector<engine::AudioClipPtr> _crashSounds;    // by size: a scrape, a hit, a smash
  engine::Ref<engine::GameObject> AudioSourceNitro;  // object whose audio source loops the nitro sound
  engine::AudioClipPtr IACarHornSound;               // played by traffic cars
  engine::Ref<engine::GameObject> _RainSound;        // switched off at every run start

  // --- hooks -----------------------------------------------------------------------
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;

  // --- the run -----------------------------------------------------------------------
  void init();
  void setGameState(eGameState s);
  eGameState getGameState() const;
  engine::GameObject* getPlayerCar() const;
  engine::GameObject* getIACar();
  // The in-run screen's driving input; none while that screen is not up.
  HUD* getHud() const;
  int getIACarsActive() const;

  // Road sequence state, laid by the road spawners.
  int getRoadCount() const { return _roadCount; }
  void setRoadCount(int count) { _roadCount = count; }
  int getMaxRoadCount() const { return _maxRoadCount; }
  void setMaxRoadCount(int count) { _maxRoadCount = count; }
  eRoadType getRoadType() const { return _roadType; }
  void setRoadType(eRoadType type) { _roadType = type; }
  int GetSecuencia() const { return Secuencia; }

  float getHealth() const { return _healt; }
  void reduceHealth(float p);
  float getNitro() const { return _Nitrolevel; }
  void setNitro(float v);

  void addcheckPoint();
  int getCheckPointCount() const { return _checkPointCount; }
  bool getPlayerWinRace() const { return _playerWinRace; }
  // Sets (not adds) the timer to CheckpointTime.
  void addTime();
  float getTimer() const { return _timer; }
  void addOvertake();

  float getScore() const { return _score; }
  int getOverTakes() const { return _cantOverTakes; }
  float getTotalHighSpeedTime() const { return _totalHighSpeedTime; }
  float getLastHighSpeedTime() const { return _lastHighSpeedTime; }
  float getMaxHighSpeedTime() const { return _maxHighSpeedTime; }
  float getDistance() const { return _distance; }
  float getOppositeDistance() const { return _oppositeDistance; }
  float getRaceDistance() const { return RaceDistance - _distance; }
  int getMinVelocityOverTake() const { return MinVelocityOverTake; }
  float getCoeficienteMoney() const;
  int getEarnedCoins() const;
  float getCheckPointDistance() const;
  float getIACarDistance() const;
  float getIACarPositionX() const;
  eGameMode getGameMode() const { return GameMode; }
  ePlayerCarType getPlayerCarType() const { return PlayerCarType; }
  bool GetModoDebug() const { return _modoDebug; }

  void playHornSound();
  void playSkidSound();
  void playCrashSound();
  void playBackNitroSound();
  void StopBackNitroSound();
  void setMusic(bool pInGame);

  bool getVioVideo() const { return viendoVideo; }
  void setVioVideo(bool watching) { viendoVideo = watching; }
  void setRevive();
  // Pays the run's coins into the store (saved at once) and reports the results, at
  // most once per run: later calls before the next init() do nothing.
  void SavePlayerGameInfo();
  bool getCoinsPaid() const { return _coinsPaid; }

 private:
  void crearPlayerCar(bool revive);
  void crearIACarRace();
  void crearRoad();
  void crearCows();
  // Sets the new car moving along +z (a race starts from standstill).
  static void launch(engine::GameObject& car, float speed);
  void playOnce(const engine::AudioClipPtr& clip);
  void countDownStep();
  void collectCarData();
  // The store's coin currency (always present in a sound inventory).
  static Market::Currency* coinCurrency();

  ePlayerCarType PlayerCarType = ePlayerCarType::CarPontiac;
  eGameMode GameMode = eGameMode::OneWay;
  GameState gameState;
  float _score = 0;
  float _healt = 0;
  float _Nitrolevel = 0;
  bool _playerWinRace = false;
  int _cantOverTakes = 0;
  float _distance = 0;
  float _oppositeDistance = 0;
  float _maxPosOppositeDistance = 0;
  float _totalHighSpeedTime = 0;
  float _lastHighSpeedTime = 0;
  float _maxHighSpeedTime = 0;
  bool _clearLastHighSpeedTime = false;
  float _timer = 0;
  int _checkPointCount = 0;
  int _countDownCount = 0;
  float _countDownTime = 0;
  int Secuencia = 0;
  eRoadType _roadType = eRoadType::RoadField;
  int _roadCount = 0;
  int _maxRoadCount = 0;
  engine::Ref<engine::GameObject> _playerCar;
  std::unique_ptr<ITrafficPool> _iaCarsPool;
  engine::Ref<TemplatesList> _TemplatesList;
  mutable engine::Ref<HUD> _hud;
  engine::Ref<engine::GameObject> _cow1;
  engine::Ref<engine::GameObject> _cow2;
  bool viendoVideo = false;
  bool _coinsPaid = false;
  engine::vec3 revivePosition{0};
};
