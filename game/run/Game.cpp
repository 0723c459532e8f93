/*
 * Runs one drive from countdown to payout. start() finds the templates, makes the traffic pool and
 * calls init(), which resets the counters and builds car, road and extras in the begin state. From
 * then on update() advances the countdown in begin, and in play it collects distance and score and
 * tests for the end. State changes go through setGameState(), which may turn a revive into an end
 * before GameState passes it on to the screens. setRevive() returns to begin with score and
 * distance kept, while init() clears them.
 */
#include "game/run/Game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/common/IRunAds.h"
#include "game/common/IRunLeaderboard.h"
#include "game/common/IRunMusic.h"
#include "game/common/Logger.h"
#include "game/common/ObjectNames.h"
#include "game/hud/HUD.h"
#include "game/market/Store.h"
#include "game/run/CountDown.h"
#include "game/vehicles/CarController.h"
#include "game/world/CameraController.h"
#include "game/world/Checkpoint.h"
#include "game/world/RoadSequence.h"
#include "game/world/TemplatesList.h"
#include "game/world/WorldLookup.h"

namespace {
const std::string kClassName = "Game";

constexpr float kCarStartZ = 50;
constexpr float kCarStartSpeed = 10;  // a rolling start, except in a race
constexpr float kRaceCarHeight = 0.2f;
constexpr float kCheckpointZ = 8000;
constexpr float kMaxNitro = 100;
constexpr float kNitroPerOvertake = 5;
// A short unlabelled step of the countdown: half a second of real time at its time scale.
constexpr float kCountDownStep = 0.000005f;
// Frames whose delta time still reflects the normal time scale do not count.
constexpr float kCountDownFrameLimit = 0.0001f;
constexpr int kCountDownSteps = 4;
// Crash sounds by the speed of the hit (km/h): below the first a scrape, above the second a smash.
constexpr float kHitKph = 70;
constexpr float kSmashKph = 150;

void destroyAllWithTag(const std::string& tag) {
  for (engine::GameObject* object : engine::world().findAllWithTag(tag)) engine::world().destroy(*object);
}

CarController* carOf(engine::GameObject* car) { return car ? car->getComponent<CarController>() : nullptr; }
}  // namespace

void Game::start() {
  _audioSource = getComponent<engine::AudioSource>();
  gameState = GameState();
  setMusic(true);
  engine::Runtime::current().setMasterVolume(Configuration::Instance().getSound() ? 1.0f : 0.0f);
  _TemplatesList = world_lookup::findTemplatesList();
  if (!_TemplatesList) Logger::Log(kClassName, "no template registry tagged TemplatesList", logType::error);
  // Made once, before init(), which prepares the pool for the run; setRevive() prepares the same
  // pool again.
  _iaCarsPool = ITrafficPool::Create(MaxIACarPool);
  init();
}

// Can be called again for a new run in the same scene: the build steps first remove what an
// earlier run left. The sequence, road type, car type and game mode must be set before the steps
// that read them.
void Game::init() {
  if (_RainSound) _RainSound->setActive(false);
  // Comes early because this creates the in-run screen that getHud() looks up further down.
  setGameState(eGameState::begin);
  _timer = _modoDebug ? 0 : InitialTime;
  _checkPointCount = 0;
  _score = 0;
  _healt = MaxHealth;
  _playerWinRace = false;
  _distance = 0;
  _oppositeDistance = 0;
  _countDownCount = 0;
  _countDownTime = 0;
  _totalHighSpeedTime = 0;
  _maxHighSpeedTime = 0;
  _lastHighSpeedTime = 0;
  _clearLastHighSpeedTime = false;
  _cantOverTakes = 0;
  _Nitrolevel = 0;
  _coinsPaid = false;
  viendoVideo = false;

  Secuencia = engine::random().range(0, RoadSequence::cCantidadSecuencias);
  const RoadRun firstRun = RoadSequence::first(Secuencia);
  _roadCount = 1;
  _roadType = firstRun.type;
  _maxRoadCount = firstRun.count;

  Configuration& configuration = Configuration::Instance();
  PlayerCarType = configuration.getPlayerCarType();
  GameMode = configuration.getGameMode();

  crearPlayerCar(false);
  crearRoad();
  crearCows();
  if (GameMode == eGameMode::Race) crearIACarRace();
  if (_iaCarsPool) _iaCarsPool->init();
  // The oncoming side is the 40 percent of the road at low x: with a width of 20, x below 8.
  _maxPosOppositeDistance = 0.4f * AnchoRoad;

  const bool night = configuration.getNightMode();
  if (night) {
    if (engine::GameObject* lights = engine::world().find(ObjectNames::RoadLights))
      lights->transform().setPosition({0, 0, 0});
  }
  if (engine::GameObject* spawner = engine::world().find(ObjectNames::IACarSpawner)) {
    spawner->transform().setPosition({10, 0, 100});
  }
  // Runs after the cars are built, so that tagged shadows they brought along go too.
  if (night) destroyAllWithTag(ObjectTags::CarShadow);
  _hud = nullptr;
  getHud();
  if (_checkpoint) _checkpoint->transform().setPosition({0.5f * AnchoRoad, 0, kCheckpointZ});
}

void Game::update() {
  const eGameState state = gameState.getGameState();
  if (state == eGameState::begin) {
    countDownStep();
    return;
  }
  if (state != eGameState::play) return;
  // Collected before the end tests, so the last frame of a run still counts.
  collectCarData();

  if (GameMode == eGameMode::Race) {
    // A race ends at its first checkpoint; addcheckPoint() has already decided the winner by then.
    if (_checkPointCount >= 1) {
      setGameState(eGameState::end);
      return;
    }
  } else {
    const float dt = engine::time().deltaTime();
    _timer += _modoDebug ? dt : -dt;
    // Stops at exactly 0, which the equality test below relies on.
    if (_timer < 0) _timer = 0;
  }

  // In a race the timer does not run, so here only lost health ends it, and without a revive
  // offer. Leaving play also keeps this test from firing again on the next frame.
  if (!_modoDebug && (_healt == 0 || _timer == 0)) {
    setGameState(GameMode == eGameMode::Race ? eGameState::end : eGameState::revive);
  }
}

// Counts 0 to 3 show 3, 2, 1 and GO, and reaching 4 starts play. At the countdown's time scale of
// 0.00001 a frame of 1/60 second adds about 0.00000017, so a step takes some 30 frames and the
// whole countdown about two seconds.
void Game::countDownStep() {
  auto* countDown = engine::world().findComponent<CountDown>(ObjectNames::CountDown);
  if (_countDownTime > kCountDownStep) {
    _countDownTime = 0;
    _countDownCount += 1;
    if (countDown) countDown->setCount(_countDownCount);
  }
  if (_countDownCount == 0 && countDown) countDown->setCount(0);
  if (_countDownCount == kCountDownSteps) {
    setGameState(eGameState::play);
    // Reset here because the countdown after a revive does not pass through init().
    _countDownCount = 0;
    _countDownTime = 0;
  }
  const float dt = engine::time().deltaTime();
  if (dt < kCountDownFrameLimit) _countDownTime += dt;
}

void Game::collectCarData() {
  CarController* car = carOf(_playerCar.get());
  if (!car) return;
  const float d = car->speedometer.Distance;
  const float k = car->speedometer.KPH;
  const float dt = engine::time().deltaTime();

  _distance += d;
  _score += d * static_cast<float>(ScoreDistance);

  // Slowing down only sets a flag, so the length of the last fast stretch stays readable until the
  // next one begins. After a 4 second stretch getLastHighSpeedTime() keeps returning 4 while the
  // car is slow, then restarts from 0 with the first fast frame.
  if (k > static_cast<float>(MinVelocityHighSpeed)) {
    if (_clearLastHighSpeedTime) {
      _lastHighSpeedTime = 0;
      _clearLastHighSpeedTime = false;
    }
    _lastHighSpeedTime += dt;
    _totalHighSpeedTime += dt;
    _score += dt * static_cast<float>(ScoreHighSpeedTime);
    if (_lastHighSpeedTime > _maxHighSpeedTime) _maxHighSpeedTime = _lastHighSpeedTime;
  } else {
    _clearLastHighSpeedTime = true;
  }

  // These points come on top of the ordinary distance points added above.
  if (GameMode == eGameMode::TwoWay && _playerCar->transform().position().x < _maxPosOppositeDistance &&
      k > static_cast<float>(MinVelocityOppositeDistance)) {
    _oppositeDistance += d;
    _score += d * static_cast<float>(ScoreOppositeDistance);
  }
}

void Game::setGameState(eGameState s) {
  // An offer needs a rewarded ad or enough coins for the price; a stock equal to the price is
  // enough, and a missing currency counts as 0. Otherwise the state becomes end before anyone is
  // told, so no offer screen is scheduled. The position is noted first, for crearPlayerCar() to
  // use.
  if (s == eGameState::revive) {
    if (_playerCar) revivePosition = _playerCar->transform().position();
    const Market::Currency* coins = coinCurrency();
    const float stock = coins ? coins->Stock() : 0;
    if (!IRunAds::Current().IsRewardedAvailable() && stock < static_cast<float>(Common::revive_coins)) {
      s = eGameState::end;
    }
  }
  gameState.setGameState(s);
  if (s == eGameState::play) {
    if (_playerCar) {
      if (auto* engineSound = _playerCar->getComponent<engine::AudioSource>()) engineSound->play();
    }
    if (_audioSource) _audioSource->play();
  }
}

eGameState Game::getGameState() const { return gameState.getGameState(); }

engine::GameObject* Game::getPlayerCar() const { return _playerCar.get(); }

engine::GameObject* Game::getIACar() { return _iaCarsPool ? _iaCarsPool->getIACar() : nullptr; }

int Game::getIACarsActive() const { return _iaCarsPool ? _iaCarsPool->cantIACarActive() : 0; }

HUD* Game::getHud() const {
  // A revive brings a new in-run screen without a new run; find it again then.
  if (!_hud) {
    if (engine::GameObject* screen = engine::world().findWithTag(ObjectTags::HUD)) _hud = screen->getComponent<HUD>();
  }
  return _hud.get();
}

void Game::crearPlayerCar(bool revive) {
  if (_playerCar) engine::world().destroy(*_playerCar);
  // Cleared before the template lookup, so a missing template leaves no car instead of a reference
  // to the old one.
  _playerCar = nullptr;
  engine::TemplatePtr recipe = _TemplatesList ? _TemplatesList->getPlayerCar(PlayerCarType) : nullptr;
  if (!recipe) {
    Logger::Log(kClassName, "no player car template for car " + std::to_string(static_cast<int>(PlayerCarType)),
                logType::error);
    return;
  }
  // A revive keeps only the distance along the road; the car returns to the middle.
  engine::vec3 position{0.5f * AnchoRoad, 0, revive ? revivePosition.z : kCarStartZ};
  float startSpeed = kCarStartSpeed;
  if (GameMode == eGameMode::Race) {
    const float laneWidth = AnchoRoad / static_cast<float>(CantidadCarriles);
    // The middle of the third lane: with width 20 and 4 lanes a lane is 5 wide and x is 12.5. The
    // opponent gets the second lane, at 7.5.
    position = {2.5f * laneWidth, kRaceCarHeight, kCarStartZ};
    startSpeed = 0;
  }
  engine::GameObject& car = engine::world().instantiate(*recipe, position);
  launch(car, startSpeed);
  if (auto* camera = world_lookup::findMainCamera()) camera->setPlayerCar(car.transform());
  _playerCar = &car;
}

void Game::launch(engine::GameObject& car, float speed) {
  if (auto* body = car.getComponent<engine::Rigidbody>()) body->setVelocity({0, 0, speed});
}

void Game::crearIACarRace() {
  if (engine::GameObject* previous = engine::world().findWithTag(ObjectTags::IACarRace))
    engine::world().destroy(*previous);
  engine::TemplatePtr recipe = _TemplatesList ? _TemplatesList->getPlayerCar(PlayerCarType) : nullptr;
  if (!recipe) return;
  const float laneWidth = AnchoRoad / static_cast<float>(CantidadCarriles);
  engine::GameObject& opponent = engine::world().instantiate(*recipe, {1.5f * laneWidth, kRaceCarHeight, kCarStartZ});
  // The tag is how the checkpoint and distance methods find the opponent, and how the next race
  // removes it.
  opponent.setTag(ObjectTags::IACarRace);
  opponent.setName("IACarRace");
}

void Game::crearRoad() {
  destroyAllWithTag(ObjectTags::Road);
  engine::TemplatePtr piece = _TemplatesList ? _TemplatesList->getRandomRoad(_roadType) : nullptr;
  if (!piece) {
    Logger::Log(kClassName, "no road piece of type " + std::to_string(static_cast<int>(_roadType)), logType::error);
    return;
  }
  // This is the piece that init() already counted by setting _roadCount to 1.
  engine::world().instantiate(*piece);
}

void Game::crearCows() {
  destroyAllWithTag(ObjectTags::cow);
  _cow1 = nullptr;
  _cow2 = nullptr;
  // Only sequences 0 and 1 have cows; the references stay empty for the others.
  if (Secuencia != 0 && Secuencia != 1) return;
  engine::TemplatePtr cow = _TemplatesList ? _TemplatesList->getCow() : nullptr;
  if (!cow) return;
  _cow1 = &engine::world().instantiate(*cow, {0, 0, 1000});
  _cow2 = &engine::world().instantiate(*cow, {0, 0, 3000});
}

// Takes off a tenth of p: 100 health and p of 50 leave 95. A result below 1 becomes exactly 0,
// because update() tests for equality with 0.
void Game::reduceHealth(float p) {
  const float h = _healt - 0.1f * p;
  _healt = h < 1 ? 0 : h;
}

// Adds v to the level instead of replacing it, up to the maximum: 98 plus 5 gives 100.
void Game::setNitro(float v) { _Nitrolevel = std::min(_Nitrolevel + v, kMaxNitro); }

void Game::addcheckPoint() {
  _checkPointCount += 1;
  if (GameMode != eGameMode::Race) {
    _score += static_cast<float>(ScoreCheckpoint);
    return;
  }
  engine::GameObject* opponent = engine::world().findWithTag(ObjectTags::IACarRace);
  // Whoever is further along z at the crossing leads; with no opponent found the player counts as
  // ahead.
  const bool ahead =
      _playerCar && (!opponent || _playerCar->transform().position().z > opponent->transform().position().z);
  if (ahead && !_playerWinRace) {
    _playerWinRace = true;
    const int index = Configuration::Instance().getIndexCarSelect();
    // The selected car index multiplies the bonus from 2 upwards: a bonus of 1000 pays 1000 for
    // index 0 or 1 and 3000 for index 3.
    _score += static_cast<float>(ScoreWinRace) * static_cast<float>(index >= 2 ? index : 1);
  }
}

void Game::addTime() { _timer = CheckpointTime; }

void Game::addOvertake() {
  _cantOverTakes += 1;
  _score += static_cast<float>(ScoreOverTake);
  _Nitrolevel = std::min(_Nitrolevel + kNitroPerOvertake, kMaxNitro);
}

float Game::getCoeficienteMoney() const {
  return Configuration::Instance().getNightMode() ? CoeficienteMoneyNight : CoeficienteMoneyDay;
}

// Drops the fraction: 1234 points at 0.05 coins each make 61.7, shown as 61. SavePlayerGameInfo()
// rounds down the same product, so the two agree for scores of zero or more.
int Game::getEarnedCoins() const { return static_cast<int>(_score * getCoeficienteMoney()); }

float Game::getCheckPointDistance() const { return _checkpoint ? _checkpoint->transform().position().z : 0; }

// Positive while the opponent leads: 320 against 300 gives 20. It is also 0 when either car is
// missing.
float Game::getIACarDistance() const {
  engine::GameObject* opponent = engine::world().findWithTag(ObjectTags::IACarRace);
  if (!opponent || !_playerCar) return 0;
  return opponent->transform().position().z - _playerCar->transform().position().z;
}

float Game::getIACarPositionX() const {
  engine::GameObject* opponent = engine::world().findWithTag(ObjectTags::IACarRace);
  return opponent ? opponent->transform().position().x - 8 : 0;
}

void Game::playHornSound() { playOnce(_hornSound); }

void Game::playSkidSound() { playOnce(_skidSound); }

void Game::playCrashSound() {
  if (_crashSounds.empty()) return;
  // The crash is heard by how hard it was: the speed the car came in at (its speedometer
  // still reads it). The draw stays, so that every later random number is the one it was.
  engine::random().range(0, static_cast<int>(_crashSounds.size()));
  const CarController* car = carOf(_playerCar.get());
  const float kph = car ? std::fabs(car->speedometer.KPH) : 0;
  const std::size_t size = kph < kHitKph ? 0 : kph < kSmashKph ? 1 : 2;
  // With fewer than three clips the last one stands in for the harder hits: with two clips, 160
  // km/h picks index 2 and plays index 1.
  playOnce(_crashSounds[std::min(size, _crashSounds.size() - 1)]);
}

void Game::playOnce(const engine::AudioClipPtr& clip) {
  if (!_audioSource) return;
  _audioSource->clip = clip;
  _audioSource->play();
}

void Game::playBackNitroSound() {
  engine::AudioSource* nitro = AudioSourceNitro ? AudioSourceNitro->getComponent<engine::AudioSource>() : nullptr;
  if (!nitro) return;
  nitro->volume = 0.75f;
  nitro->play();
}

// Lowers the volume by the frame time, so it must be called every frame to fade: from 0.75 it
// takes about 0.75 seconds. playBackNitroSound() sets the volume up again.
void Game::StopBackNitroSound() {
  engine::AudioSource* nitro = AudioSourceNitro ? AudioSourceNitro->getComponent<engine::AudioSource>() : nullptr;
  if (!nitro || nitro->volume <= 0) return;
  nitro->volume = std::max(0.0f, nitro->volume - engine::time().deltaTime());
}

void Game::setMusic(bool pInGame) {
  auto* music = engine::world().findComponent<IRunMusic>(ObjectNames::MusicSource);
  if (!music) return;
  if (pInGame) {
    music->setInGameMusic();
  } else {
    music->setMenuMusic();
  }
}

void Game::setRevive() {
  for (engine::GameObject* car : engine::world().findAllWithTag(ObjectTags::IACar)) {
    if (!car->transform().parent()) {
      engine::world().destroy(*car);
    } else {
      car->transform().setPosition({0, 0, 0});
    }
  }
  crearPlayerCar(true);
  // Raises the timer to at least InitialTime: with 60, a timer at 0 becomes 60 and one at 75
  // stays.
  if (_timer <= InitialTime) _timer = InitialTime;
  if (_iaCarsPool) _iaCarsPool->init();
  _healt = MaxHealth;
  setGameState(eGameState::begin);
}

void Game::SavePlayerGameInfo() {
  if (_coinsPaid) {
    Logger::Log(kClassName, "SavePlayerGameInfo(): this run is paid already");
    return;
  }
  // Set before the payment is tried, so a run that found no store is not paid by a later call
  // either.
  _coinsPaid = true;
  Market::Store* store = Market::Store::Instance();
  Market::Currency* coins = coinCurrency();
  if (store && coins) {
    store->Give(coins, std::floor(_score * getCoeficienteMoney()));
    store->Save();
  } else {
    Logger::Log(kClassName, "no store to pay the run's coins into", logType::error);
  }
  if (auto* leaderboard = engine::world().findComponent<IRunLeaderboard>(ObjectNames::LeaderBoard)) {
    leaderboard->reportScore(_score);
    leaderboard->reportMaxHighSpeedTime(_maxHighSpeedTime);
    leaderboard->reportDistance(_distance);
    leaderboard->reportOppositeDistance(_oppositeDistance);
  }
}

// Only the countdown and driving are paused, and not while the video flag is set. Coming back to
// the foreground changes nothing here, so the run stays paused.
void Game::onApplicationPause(bool paused) {
  if (!paused || viendoVideo) return;
  const eGameState state = gameState.getGameState();
  if (state == eGameState::begin || state == eGameState::play) setGameState(eGameState::pause);
}

Market::Currency* Game::coinCurrency() {
  Market::Store* store = Market::Store::Instance();
  return store ? store->FindCoin() : nullptr;
}
