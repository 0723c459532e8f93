/*
 * Runs a car frame by frame, from the speed and gear readings through steering and braking to
 * limits on position, wheel torque, wheel visuals, brake lights and sounds. start() must run
 * first, because update() does nothing without the game and the body it finds. Driving happens
 * only in the play state. Each step there works on the velocity the step before it left on the
 * rigid body, so their order matters. The input box is read throughout the frame and its axes are
 * cleared at the end. Collision callbacks work outside that sequence and use the speed measured by
 * the last update.
 */
#include "game/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/common/Configuration.h"
#include "game/common/Logger.h"
#include "game/common/ObjectNames.h"
#include "game/market/Store.h"
#include "game/market/TicketCarUpgrade.h"
#include "game/run/Game.h"
#include "game/vehicles/CarDriving.h"
#include "game/vehicles/ITrafficCarContact.h"
#include "game/world/CameraController.h"
#include "game/world/TemplatesList.h"
#include "game/world/WorldLookup.h"

namespace {

const engine::vec4 cBrakeLightOn{1, 0, 0, 1};
const engine::vec4 cBrakeLightOff{0, 0, 0, 1};
// In world units per second along z: during play even full braking can't bring the car below this.
constexpr float cMinPlayingSpeed = 5;
constexpr float cMaxCarHeight = 0.5f;
constexpr float cRoadMargin = 1;
constexpr float cHornReach = 20;
constexpr float cOpponentThrottle = 0.85f;
constexpr float cOpponentSteer = 0.85f;

// The object a hit belongs to: a body's root, or the collider's own object.
engine::GameObject* objectOf(const engine::RaycastHit& hit) {
  engine::Transform* t = hit.transform();
  return t ? &t->gameObject() : nullptr;
}

// Wider than isTraffic: cows and cross traffic count too. Cross traffic is told by its object
// name, not by a tag.
bool isObstacle(const engine::GameObject& object) {
  return object.compareTag(ObjectTags::IACar) || object.compareTag(ObjectTags::cow) ||
         object.name() == ObjectNames::TransversalCar;
}

bool anyHit(const std::vector<engine::RaycastHit>& hits, bool (*matches)(const engine::GameObject&)) {
  return std::any_of(hits.begin(), hits.end(), [matches](const engine::RaycastHit& hit) {
    const engine::GameObject* object = objectOf(hit);
    return object && matches(*object);
  });
}

bool isRoad(const engine::GameObject& object) { return object.compareTag(ObjectTags::Road); }
bool isTraffic(const engine::GameObject& object) { return object.compareTag(ObjectTags::IACar); }

}  // namespace

// Defined here, where RaycastHit is a complete type: the sensor lists hold it by value and the
// header only declares it.
CarController::CarController() = default;
CarController::~CarController() = default;

// _inGame has to be settled before any paint is applied, since applyPaint picks the reflection by
// it. On the selection screen no Game is found, so _game stays empty and update() returns at once.
void CarController::start() {
  audio = getComponent<engine::AudioSource>();
  rigidbody = getComponent<engine::Rigidbody>();

  Game* game = world_lookup::findGame();
  _inGame = game != nullptr;
  if (game) {
    _game = game;
    nitro.init(*game);
    const bool night = Configuration::Instance().getNightMode();
    for (auto& light : frontLights) {
      if (light) light->setEnabled(night);
    }
  }
  // The engine has one listener for the whole program rather than one per car, so
  // there is none on the car to switch off on the selection screen.

  if (rigidbody) rigidbody->setCenterOfMass({0, 0.1f, 0});

  speedometer = Speedometer{};
  inputer = Inputer{};
  if (TemplatesList* list = world_lookup::findTemplatesList()) _sparkTemplate = list->getSpark();
  // Starts unarmed: skidSound arms it on the first frame without a skid.
  _playSkidSound = false;
  _skidSoundTime = 0;

  loadUpgrades();

  // The opponent leaves here, so its _camara stays empty and its wheels get no skid marks from
  // this method. Code that uses either must allow for null.
  if (gameObject().compareTag(ObjectTags::IACarRace)) {
    setIACarRaceColor();
    return;
  }
  // A saved colour index outside the paint list changes nothing and the template's paint stays.
  setPlayerColor(Configuration::Instance().getPlayerCarColor(_carType));
  wheelRL.setSkidmark();
  wheelRR.setSkidmark();
  _camara = world_lookup::findMainCamera();
}

// Only a car tagged as the player's reads the store. Any other car gets level 3 in all three
// lines, whatever the player owns.
void CarController::loadUpgrades() {
  if (!gameObject().compareTag(ObjectTags::PlayerCar)) {
    engine.upgrade(3);
    breakSystem.upgrade(3);
    handling.upgrade(3);
    return;
  }
  Market::Store* store = Market::Store::Instance();
  // A missing store and a missing ticket end the same way: a warning is logged and level 0 is
  // used.
  auto levelOf = [&](eUpgradeType type) -> int {
    Market::TicketCarUpgrade* ticket = store ? store->FindUpgradeTicket(_carType, type) : nullptr;
    if (ticket) return ticket->upgradeLevel();
    // A sound inventory has every upgrade line; without one the car drives stock.
    Logger::Log("CarController",
                "no upgrade item for car " + std::to_string(static_cast<int>(_carType)) + ", type " +
                    std::to_string(static_cast<int>(type)),
                logType::warning);
    return 0;
  };
  engine.upgrade(levelOf(eUpgradeType::Engine));
  breakSystem.upgrade(levelOf(eUpgradeType::Brake));
  handling.upgrade(levelOf(eUpgradeType::Handling));
}

void CarController::update() {
  if (!_inGame || !_game || !rigidbody) return;
  const bool isOpponent = gameObject().compareTag(ObjectTags::IACarRace);
  const bool isPlayer = gameObject().compareTag(ObjectTags::PlayerCar);
  const float dt = engine::time().deltaTime();

  // Must come before everything that reads the input box, because the axes were cleared at the end
  // of the last play frame.
  if (isOpponent) updateInputIACarRace();

  speedometer.CalcSpeed(transform().position(), rigidbody->velocity().z);

  // Mean of the two rear wheels, which are the driven ones. If either collider is missing the
  // speed counts as 0.
  const float wheelRpm =
      wheelRL.collider && wheelRR.collider ? (wheelRL.collider->rpm() + wheelRR.collider->rpm()) * 0.5f : 0;
  if (!engine.gearRatios.empty()) {
    // currentGear is public and the ratio list comes from the template, so the index is brought
    // into range before use.
    engine.currentGear = std::clamp(engine.currentGear, 0, static_cast<int>(engine.gearRatios.size()) - 1);
    engine.RPM = CarDriving::engineSpeed(wheelRpm, engine.gearRatios[engine.currentGear]);
    // When chooseGear returns true the body's pitch goes back to level while yaw and roll stay.
    // limitMovements later eases the pitch on from there.
    if (CarDriving::chooseGear(engine, wheelRpm) && _playerCarBody) {
      const engine::vec3 angles = _playerCarBody->transform().eulerAngles();
      _playerCarBody->transform().setEulerAngles({0, angles.y, angles.z});
    }
  }

  if (audio) audio->pitch = CarDriving::enginePitch(engine.RPM, engine.maxRPM());

  // Only play goes past this switch. In the other states the input box is left uncleared, while
  // the speedometer, gears and engine pitch above have already been updated.
  switch (_game->getGameState()) {
    case eGameState::revive:
      rigidbody->setDrag(1000);
      rigidbody->setFreezeRotation(true);
      return;
    case eGameState::end: stopRamp(); return;
    case eGameState::pause:
    case eGameState::begin: return;
    case eGameState::play: break;
  }

  // A press made while the game is not in play stays set and is served on the first play frame.
  if (inputer.horn) {
    tocarBocina();
    inputer.horn = false;
  }
  // Comes before WheelActions so that a force bonus switched on or off here already counts in this
  // frame's torque.
  if (isPlayer) nitroStep(dt);
  headLightFlicker();
  steerAndBrake(dt);
  limitMovements();
  for (Wheel* wheel : {&wheelFL, &wheelFR, &wheelRL, &wheelRR}) WheelActions(*wheel);
  if (isPlayer) skidSound(dt);

  // Read before the axes are cleared below, or the brake lights would never come on.
  const bool braking = inputer.vertical < 0;
  for (auto& light : rearLights) {
    if (!light) continue;
    light->color = braking ? cBrakeLightOn : cBrakeLightOff;
    light->setEnabled(braking);
  }

  // Whoever drives must set the axes again each frame. The nitro flag is left alone because it
  // stands for a held control.
  inputer.vertical = 0;
  inputer.horizontal = 0;
}

// Called on every frame of the end state. Sideways velocity is dropped and vertical velocity kept,
// so the car can still settle on the road while its forward speed runs down. The lights stay
// enabled and turn black once that speed is 1 or less.
void CarController::stopRamp() {
  const engine::vec3 velocity = rigidbody->velocity();
  stopVelocity = CarDriving::stopRampVelocity(velocity.z);
  for (auto& light : rearLights) {
    if (!light) continue;
    light->color = stopVelocity > 1 ? cBrakeLightOn : cBrakeLightOff;
    light->setEnabled(true);
  }
  rigidbody->setVelocity({0, velocity.y, stopVelocity});
  if (audio) audio->volume = 0;
}

// NitroOn keeps the bonuses paired: ExecNitro, which adds them, is reached only while it is false,
// and BackNitro, which takes them back, only while it is true. Calling either twice in a row would
// shift the engine's base values for good.
void CarController::nitroStep(float dt) {
  if (nitro.NitroOn) {
    if (_game->getNitro() > 0 && inputer.nitro) {
      if (_camara) {
        _camara->CameraEffectNitro();
        _camara->CameraEffectFadeOut(true);
      }
      // Only the sign counts here; the amount burnt is ConsumoNitro. At the default 0.1 per frame,
      // a level of 100 lasts about 1000 frames, so the burn depends on the frame rate.
      nitro.SetNitro(-1);
    } else {
      nitro.BackNitro(engine);
    }
    return;
  }
  if (_camara) _camara->CameraEffectFadeOut(false);
  if (inputer.nitro) {
    nitro.ExecNitro(engine);
  } else if (timerNitro >= 1) {
    // Refill is timed in seconds, unlike the burn: one unit for each second gathered with nitro
    // off and the control released. Holding the control pauses the timer without resetting it.
    nitro.SetNitro(1);
    timerNitro = 0;
  } else {
    _game->StopBackNitroSound();
    timerNitro += dt;
  }
}

// Needs a head light that is on, which start() arranges only at night, as well as the damage flag.
// A negative result from flickerIntensity leaves the intensity as it was.
void CarController::headLightFlicker() {
  if (frontLights.empty() || !frontLights.front() || !frontLights.front()->enabled() || !LightCrash) return;
  const float intensity = CarDriving::flickerIntensity([] { return engine::random().range(0, 20); });
  if (intensity >= 0) frontLights.front()->intensity = intensity;
}

// Works on x and z only; the vertical speed goes back unchanged, so gravity and bumps stay with
// the physics.
void CarController::steerAndBrake(float dt) {
  const engine::vec3 velocity = rigidbody->velocity();
  const auto planar = CarDriving::steerAndBrake({velocity.x, velocity.z}, inputer.horizontal, inputer.vertical, dt,
                                                handling.handlingForce(), breakSystem.breakForce());
  rigidbody->setVelocity({planar.x, velocity.y, planar.z});
}

// Runs after steerAndBrake because the sideways velocity set there decides yaw and roll: at vx = 5
// the car turns 3 degrees and the body rolls 2.5.
void CarController::limitMovements() {
  engine::vec3 velocity = rigidbody->velocity();
  const float vx = velocity.x;
  if (_game->getGameState() == eGameState::play && velocity.z < cMinPlayingSpeed) velocity.z = cMinPlayingSpeed;

  engine::vec3 position = transform().position();
  // A car thrown above the cap is put back at it and sent down at 20 units per second, so it can't
  // fly off after a crash.
  if (position.y > cMaxCarHeight) {
    velocity.y = -20;
    position.y = cMaxCarHeight;
  }
  // With a road 10 wide, x stays between 1 and 9. The inner max keeps the upper bound from falling
  // below the lower one on a road narrower than 2, which std::clamp does not allow.
  position.x = std::clamp(position.x, cRoadMargin, std::max(cRoadMargin, _game->AnchoRoad - cRoadMargin));
  position.y = std::max(position.y, 0.0f);

  const float yaw = vx * 0.6f;
  const engine::quat heading = engine::quatFromEuler({0, yaw, 0});
  rigidbody->setVelocity(velocity);
  moveTo(position, heading);

  if (_playerCarBody) {
    const float pitch = CarDriving::bodyPitch(_playerCarBody->transform().eulerAngles().x, inputer.vertical,
                                              engine::time().deltaTime());
    _playerCarBody->transform().setEulerAngles({pitch, yaw, vx * 0.5f});
  }

  // Last, so that it starts from the forward speed already raised to the minimum and has the final
  // word on it.
  if (gameObject().compareTag(ObjectTags::IACarRace)) catchUp();
}

void CarController::moveTo(const engine::vec3& position, const engine::quat& rotation) {
  // The physics layer takes a moved transform as a teleport of the body.
  transform().setPositionAndRotation(position, rotation);
}

// The gap is positive when the opponent leads: at z = 120 against the player's 100 it is 20.
// Without a player body there is nothing to match and the speed stays.
void CarController::catchUp() {
  engine::GameObject* player = _game->getPlayerCar();
  auto* playerBody = player ? player->getComponent<engine::Rigidbody>() : nullptr;
  if (!playerBody || nitro.NitroOn) return;
  engine::vec3 velocity = rigidbody->velocity();
  const float gap = transform().position().z - player->transform().position().z;
  velocity.z = CarDriving::catchUpVelocity(velocity.z, playerBody->velocity().z, gap);
  rigidbody->setVelocity(velocity);
}

// Torque needs only the collider; the visible wheel and the skid mark are each optional.
void CarController::WheelActions(Wheel& wheel) {
  engine::WheelCollider* collider = wheel.collider.get();
  if (!collider) return;
  const float dt = engine::time().deltaTime();
  const float h = inputer.horizontal;
  const float v = inputer.vertical;

  collider->setMotorTorque(CarDriving::wheelTorque(engine, wheel.isFront, v, speedometer.KPH));

  if (engine::GameObject* visible = wheel.transform.get()) {
    const engine::Transform& frame = collider->transform();
    const engine::vec3 centre = frame.transformPoint(collider->center());
    const engine::vec3 up = frame.up();
    engine::RaycastHit hit;
    // The ray reaches as far as the tyre can hang: full suspension travel plus the radius.
    const bool grounded = engine::physics().raycastNear(
        centre, -up, hit, collider->suspensionDistance() + collider->radius(), engine::kAllLayers, wheel.ground);
    // On the ground the wheel centre sits one radius above the hit, otherwise at full travel. With
    // travel 0.2 and radius 0.3, ground 0.4 below puts the centre 0.1 down; in the air it hangs
    // 0.2 down.
    const engine::vec3 position =
        grounded ? hit.point + up * collider->radius() : centre - up * collider->suspensionDistance();
    // One turn per minute is 360 / 60 = 6 degrees per second, so 60 rpm adds 360 degrees each
    // second.
    wheel.rotationValue += collider->rpm() * 6 * dt;
    const engine::quat spin = engine::quatFromEuler({wheel.rotationValue, wheel.isFront ? h * 10 : 0, 0});
    visible->transform().setPositionAndRotation(position, frame.rotation() * spin);
  }

  if (engine::GameObject* mark = wheel._skidmark.get()) {
    const bool skidding = CarDriving::wheelSkids(wheel.isLeft, h, v, speedometer.KPH);
    switch (CarDriving::skidMarkStep(wheel.skidmarkTime, skidding, dt)) {
      case CarDriving::SkidMarkChange::show: mark->setActive(true); break;
      case CarDriving::SkidMarkChange::hide: mark->setActive(false); break;
      case CarDriving::SkidMarkChange::none: break;
    }
  }
}

// Plays once per skid, after it has lasted more than 0.1 seconds. A frame without skidding resets
// the time and arms the sound again, so a long skid is not heard twice.
void CarController::skidSound(float dt) {
  if (!CarDriving::carSkids(inputer.horizontal, inputer.vertical, speedometer.KPH)) {
    _skidSoundTime = 0;
    _playSkidSound = true;
    return;
  }
  _skidSoundTime += dt;
  if (_skidSoundTime > 0.1f) {
    _skidSoundTime = 0;
    if (_playSkidSound) {
      _game->playSkidSound();
      _playSkidSound = false;
    }
  }
}

// Takes all hits along the ray, so every traffic car in line within reach is asked to make way,
// not just the nearest. The request goes out once per hit.
void CarController::tocarBocina() {
  _game->playHornSound();
  const engine::vec3 position = transform().position();
  const auto hits =
      engine::physics().raycastAll({position.x, 0.5f, position.z}, engine::kForward, cHornReach, engine::kAllLayers);
  for (const auto& hit : hits) {
    engine::GameObject* object = objectOf(hit);
    if (!object || !object->compareTag(ObjectTags::IACar)) continue;
    if (auto* traffic = object->getComponent<ITrafficCarContact>()) traffic->darLugar();
  }
}

void CarController::onCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!_game || !rigidbody || !other) return;
  // Damage, camera shake and spin all scale with the speed of the last update; the sign is dropped
  // so that rolling backwards costs health too.
  const float force = std::fabs(speedometer.KPH);
  const bool isPlayer = gameObject().compareTag(ObjectTags::PlayerCar);

  if (other->compareTag(ObjectTags::IACar)) {
    if (auto* traffic = other->getComponent<ITrafficCarContact>()) {
      if (!traffic->getCollision()) traffic->setCollision();
      // The traffic car remembers that the player hit it, so touching the same one again costs no
      // more health.
      if (isPlayer && !traffic->getPlayerCarCollision()) {
        traffic->setPlayerCarCollision();
        _game->reduceHealth(force);
        if (_camara) _camara->setCollision(force);
        crashEffects(collision);
      }
    }
    // Looked up afresh: a traffic car only becomes a body when it is first hit.
    if (auto* otherBody = other->getComponent<engine::Rigidbody>()) {
      // A tenth of the speed reading: at 60 the other car spins at 6, in a direction set by the
      // side it is on.
      const float spin = force * 10 * 0.01f;
      const bool otherOnTheRight = transform().position().x < other->transform().position().x;
      otherBody->setAngularVelocity({0, otherOnTheRight ? spin : -spin, 0});
      // On the player's first hit crashEffects has already halved the velocity: from 30 it is 15,
      // and the other car gets 1.5. On later hits it gets a tenth of the full velocity.
      otherBody->setVelocity(rigidbody->velocity() * 0.1f);
    }
    return;
  }
  if (other->name() == ObjectNames::TransversalCar || other->compareTag(ObjectTags::cow)) {
    _game->reduceHealth(force);
    if (isPlayer && _camara) _camara->setCollision(force);
    crashEffects(collision);
  }
}

void CarController::crashEffects(const engine::Collision& collision) {
  rigidbody->setVelocity(rigidbody->velocity() * 0.5f);
  _game->playCrashSound();
  // Sparks appear at the first contact point, at a fixed height of 0.5. The slowdown and the sound
  // above don't depend on them.
  if (_sparkTemplate && !collision.contacts.empty()) {
    const engine::vec3 point = collision.contacts.front().point;
    engine::world().instantiate(*_sparkTemplate, {point.x, 0.5f, point.z}, engine::quat{1, 0, 0, 0}, &transform());
  }
}

void CarController::onCollisionStay(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!rigidbody || !other || !gameObject().compareTag(ObjectTags::PlayerCar)) return;
  if (!other->compareTag(ObjectTags::IACar) && !other->compareTag(ObjectTags::IACarRace)) return;
  // Ease away from a car alongside rather than sticking to it.
  const float step = 0.05f * engine::time().timeScale();
  const engine::vec3 position = rigidbody->position();
  const float x = other->transform().position().x < position.x ? position.x + step : position.x - step;
  rigidbody->setPosition({x, position.y, position.z});
}

// True means the index was valid; an empty paint at that index is still skipped by applyPaint.
bool CarController::setPlayerColor(int pId) {
  if (pId < 0 || pId >= static_cast<int>(_pinturas.size())) return false;
  applyPaint(_pinturas[pId]);
  return true;
}

void CarController::setIACarRaceColor() { applyPaint(_pinturaIACarRace); }

void CarController::applyPaint(const engine::MaterialPtr& paint) {
  if (!paint) return;
  // Night scenes are dark: a brighter reflection would make the body glow.
  const float grey = Configuration::Instance().getNightMode() && _inGame ? 0.025f : 0.1f;
  // Set on the material itself, not on a copy, so anything else that uses this material shows the
  // change.
  paint->setColor("_ReflectColor", {grey, grey, grey, 1});
  if (engine::MeshRenderer* body = _body.get()) {
    if (body->materials.empty()) {
      body->materials.push_back(paint);
    } else {
      // Only the first material slot is the paint; the others keep what they had.
      body->materials.front() = paint;
    }
  }
}

void CarController::updateInputIACarRace() {
  inputer.vertical = cOpponentThrottle;
  inputer.horizontal = 0;
  if (getIACarSensor() == -1) {
    inputer.horizontal = cOpponentSteer;
  } else if (getIACarSensor() == 1) {
    inputer.horizontal = -cOpponentSteer;
  }
}

// Casts three rays straight ahead, 1.2 apart, whose reach follows the speed, and two slanted ones
// of fixed length 5. The hits are then boiled down to yes-or-no readings for sensorVerdict.
int CarController::getIACarSensor() {
  const engine::vec3 position = transform().position();
  float length = 0;
  if (auto* box = getComponent<engine::BoxCollider>()) length = box->size().z * transform().lossyScale().z;
  // Starts the rays ahead of the car's position: a box 4 long at scale 1 gives 1.6. Without a box
  // collider they start at the position itself.
  const float zf = position.z + 0.4f * length;
  const float reach = CarDriving::sensorReach(rigidbody ? rigidbody->velocity().z : 0);
  auto& physics = engine::physics();
  // A slant of about 17 degrees: over 5 units the ray drifts some 1.4 sideways, ending about 2.4
  // from the car's middle line.
  const engine::vec3 slantRight = glm::normalize(engine::vec3{0.3f, 0, 1});
  const engine::vec3 slantLeft = glm::normalize(engine::vec3{-0.3f, 0, 1});
  physics.raycastAll({position.x - 1.2f, 0.5f, zf}, engine::kForward, SensorLeft, reach, engine::kAllLayers);
  physics.raycastAll({position.x, 0.5f, zf}, engine::kForward, SensorMedium, reach, engine::kAllLayers);
  physics.raycastAll({position.x + 1.2f, 0.5f, zf}, engine::kForward, SensorRight, reach, engine::kAllLayers);
  physics.raycastAll({position.x + 1, 0.5f, zf}, slantRight, SensorDiagDer, 5, engine::kAllLayers);
  physics.raycastAll({position.x - 1, 0.5f, zf}, slantLeft, SensorDiagIzq, 5, engine::kAllLayers);

  CarDriving::SensorReadings readings;
  // The slanted rays look only for objects tagged as road and the middle one only for traffic
  // cars. The left ray is read twice, once for traffic alone and once with cows and cross traffic.
  readings.diagRightRoad = anyHit(SensorDiagDer, isRoad);
  readings.diagLeftRoad = anyHit(SensorDiagIzq, isRoad);
  readings.mediumTraffic = anyHit(SensorMedium, isTraffic);
  readings.rightObstacle = anyHit(SensorRight, isObstacle);
  readings.leftTraffic = anyHit(SensorLeft, isTraffic);
  readings.leftObstacle = anyHit(SensorLeft, isObstacle);
  return CarDriving::sensorVerdict(readings, [] { return engine::random().range(-1, 1); });
}
