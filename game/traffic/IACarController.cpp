/*
 * Drives one traffic car: fixedUpdate moves it along z at `velocity` and slides it sideways to
 * `_targetPosX`, while update sets that velocity and the lane from what its rays meet. A lane
 * change moves just the target; the car drifts over and takes the new lane's speed and heading
 * once it is within half a lane of the new centre. The casts share one hit buffer, so a result has
 * to be read before the next cast. A crash ends steering and detection until init resets the car.
 */
#include "game/traffic/IACarController.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"
#include "game/run/Game.h"
#include "game/traffic/RoadUsers.h"
#include "game/world/CowController.h"
#include "game/world/WorldLookup.h"

namespace {
constexpr float kRideHeight = 0.1f;
constexpr float kSideSpeed = 1.5f;         // units per second towards the lane centre
constexpr float kSignalThreshold = 0.01f;  // closer to the lane centre than this: no turn signal
constexpr float kSideCheckThreshold = 0.1f;
constexpr float kBlinkPeriod = 0.5f;
constexpr float kHornPeriod = 1;
constexpr float kSensorHeight = 0.5f;
constexpr float kProbeHeight = 4;

// Called every frame for each lamp, so the object is touched just when its state really changes; a
// lamp that isn't set is skipped.
void show(const engine::Ref<engine::GameObject>& lamp, bool shown) {
  if (lamp && lamp->activeSelf() != shown) lamp->setActive(shown);
}

// Lands exactly on `to` when it is within one step, so the car doesn't swing around its lane
// centre; the zero test also keeps the division below defined.
engine::vec3 moveTowards(const engine::vec3& from, const engine::vec3& to, float maxStep) {
  const engine::vec3 delta = to - from;
  const float distance = glm::length(delta);
  if (distance <= maxStep || distance == 0) return to;
  return from + delta / distance * maxStep;
}
}  // namespace

void IACarController::awake() {
  _game = world_lookup::findGame();
  if (_game) _anchoCarril = _game->AnchoRoad / static_cast<float>(_game->CantidadCarriles);
  _desplazamientoCarril = _anchoCarril * 0.5f;
  const Configuration& configuration = Configuration::Instance();
  _gameMode = configuration.getGameMode();
  _nightMode = configuration.getNightMode();
  _audio = getComponent<engine::AudioSource>();
  _box = getComponent<engine::BoxCollider>();
  _roadUsers = &RoadUsers::current();
}

// Lanes are numbered from 1 and x starts at the road's edge: with lanes 4 wide, lane 1 is centred
// at 2 and lane 2 at 6.
float IACarController::laneCentre(int lane) const { return _anchoCarril * static_cast<float>(lane) - _anchoCarril / 2; }

engine::vec3 IACarController::boxSize() const {
  // Without a box the size is zero, and the rays measured from it start at the car's own position.
  return _box ? _box->size() * transform().lossyScale() : engine::vec3{0};
}

// Changes the aim alone. Speed and heading stay those of the old lane until setVelocity() runs.
void IACarController::setNumeroCarril(int n) {
  _numeroCarril = n;
  _targetPosX = laneCentre(n);
}

void IACarController::setVelocity() {
  const bool twoWay = _gameMode == eGameMode::TwoWay;
  const bool oncoming = twoWay && (_numeroCarril == 1 || _numeroCarril == 2);
  const bool known = _numeroCarril >= 1 && _numeroCarril <= 4;
  const float speed = known ? kLaneSpeeds[_numeroCarril - 1] : 0;
  // In two-way mode lanes 1 and 2 run towards -z at half their listed speed: 20 becomes -10, with
  // the car turned by 180 degrees. A lane outside 1 to 4 gives a target of 0.
  _targetVelocity = oncoming ? -speed / 2 : speed;
  _angulo = oncoming ? 180 : 0;
  _forward = !oncoming;
}

void IACarController::setCambioCarrilAutomatico() {
  cambioCarrilAutomatico = true;
  invoke("cambiarCarrilAutomatico", kAutomaticLaneChangeSeconds, [this] { cambiarCarrilAutomatico(); });
}

void IACarController::cambiarCarrilAutomatico() {
  if (!cambioCarrilAutomatico) return;
  // Each call books the next one, which keeps the changes repeating; once the flag is cleared, the
  // call returns above and the chain ends.
  invoke("cambiarCarrilAutomatico", kAutomaticLaneChangeSeconds, [this] { cambiarCarrilAutomatico(); });
  cambiarCarril();
}

// Swaps within the pairs 1-2 and 3-4, so in two-way mode a car never enters a lane of the other
// direction. Calling it twice brings back the first lane; lane 0, set by init(), is left alone.
void IACarController::cambiarCarril() {
  switch (_numeroCarril) {
    case 1: setNumeroCarril(2); break;
    case 2: setNumeroCarril(1); break;
    case 3: setNumeroCarril(4); break;
    case 4: setNumeroCarril(3); break;
    default: break;
  }
}

void IACarController::darLugar() {
  // A repeated request restarts the wait. Two pending swaps would cancel each other out and leave
  // the car in the way.
  cancelInvoke("cambiarCarril");
  invoke("cambiarCarril", kGiveWaySeconds, [this] { cambiarCarril(); });
}

void IACarController::setCollision() {
  // Later contacts of the same crash must not restart the light and horn timers.
  if (_colision) return;
  _colision = true;
  // The body exists only from the crash on: until then fixedUpdate() sets the position directly.
  // init() removes it again.
  if (!getComponent<engine::Rigidbody>()) gameObject().addComponent<engine::Rigidbody>().setMass(kCrashedMass);
  _blinkTurnLigths = false;
  _ligthsTimer = 0;
  // Half a period ahead, so the first horn comes after about half a second and the later ones a
  // second apart.
  _hornTimer = 0.5f;
}

// Switching on sets the flag alone, so the lane and speed have to be given separately. Switching
// off moves the car to the origin and clears its driving state.
void IACarController::setIsActive(bool active) {
  _isActive = active;
  if (active) return;
  transform().setPosition({0, 0, 0});
  init();
}

void IACarController::init() {
  if (engine::Rigidbody* body = getComponent<engine::Rigidbody>()) engine::world().destroy(*body);
  _numeroCarril = 0;
  velocity = 0;
  _targetVelocity = 0;
  cambioCarrilAutomatico = false;
  _blinkTurnLigths = false;
  _ligthsTurnEnabled = _ligthsBrakeEnabled = _ligthsEmergencyEnabled = false;
  _ligthsTimer = 0;
  _angulo = 0;
  _forward = _colision = _playerCarCollision = _isActive = false;
  transversaldetect = false;
  cancelInvoke("cambiarCarrilAutomatico");
  for (const auto* lamp : {&_lights.TurnLeft, &_lights.TurnRight, &_lights.BrakeLeft, &_lights.BrakeRight}) {
    show(*lamp, false);
  }
  // Has to follow the clearing of `_isActive`, which is what makes the car count as inaudible and
  // turns its source off.
  updateEngineSound();
}

void IACarController::fixedUpdate() {
  // After a crash the rigidbody moves the car; setting the position here would override it.
  if (!_isActive || _colision) return;
  const float dt = engine::time().deltaTime();
  engine::Transform& t = transform();
  engine::vec3 p = t.position();
  p.z += velocity * dt;
  p.y = kRideHeight;
  // The target shares the car's y and z, so just x moves: at a step of 0.02 s, by at most 0.03
  // units.
  p = moveTowards(p, {_targetPosX, kRideHeight, p.z}, kSideSpeed * dt);
  // The heading only ever flips between two angles: no need for the trigonometry every step.
  if (_angulo != _headingAngulo) {
    _heading = engine::quatFromEuler({0, _angulo, 0});
    _headingAngulo = _angulo;
  }
  t.setPositionAndRotation(p, _heading);
}

void IACarController::update() {
  // Runs before the activity test so that an inactive car's source is switched off too.
  updateEngineSound();
  if (!_isActive) return;
  const float dt = engine::time().deltaTime();
  if (_colision) {
    _ligthsBrakeEnabled = true;
    _ligthsEmergencyEnabled = true;
    _hornTimer += dt;
    if (_hornTimer > kHornPeriod) {
      if (_audio && _audio->enabled() && _game) _audio->playOneShot(_game->IACarHornSound);
      _hornTimer = 0;
    }
  } else {
    driveFrame(dt);
  }
  showLights(dt);
}

void IACarController::driveFrame(float dt) {
  const float d = std::abs(transform().position().x - _targetPosX);
  if (d > kSignalThreshold) {
    _ligthsTurnEnabled = true;
    // Half a lane from the new centre is the line between the lanes: up to there the car keeps its
    // old speed and heading. A car already on its centre doesn't reach this call.
    if (d < _desplazamientoCarril) setVelocity();
  }
  if (detectForwardCars()) {
    if (!transversaldetect) {
      // Braking takes a share of the speed, so it works for either direction: at 0.02 s a frame,
      // 4% here and 40% for crossing traffic below.
      velocity *= 1 - 2 * dt;
    } else if (velocity > 0) {
      velocity *= 1 - 20 * dt;
      // Cleared after use; detectForwardCars() raises it again next frame if the crossing car is
      // still met.
      transversaldetect = false;
    }
    _ligthsBrakeEnabled = true;
  } else if (detectCows()) {
    if (velocity > 0) {
      velocity *= 1 - 20 * dt;
      transversaldetect = false;
    }
    _ligthsBrakeEnabled = true;
  } else {
    // Closes part of the gap each frame: from 0 towards 10 at 0.1 s a frame, the speed goes to 1,
    // then 1.9.
    velocity += (_targetVelocity - velocity) * dt;
  }
  // Something beside the car during a lane change sends it back, as the swap undoes itself.
  if (detectSideCars()) cambiarCarril();
}

void IACarController::showLights(float dt) {
  if (_ligthsEmergencyEnabled || _ligthsTurnEnabled) {
    _ligthsTimer += dt;
    if (_ligthsTimer > kBlinkPeriod) {
      _ligthsTimer = 0;
      _blinkTurnLigths = !_blinkTurnLigths;
    }
  }
  bool left = false;
  bool right = false;
  if (_ligthsEmergencyEnabled) {
    left = right = _blinkTurnLigths;
  } else if (_ligthsTurnEnabled) {
    // The signal points to where the car is heading: right of its target it blinks left.
    const bool rightOfTarget = transform().position().x > _targetPosX;
    left = rightOfTarget && _blinkTurnLigths;
    right = !rightOfTarget && _blinkTurnLigths;
  }
  show(_lights.TurnLeft, left);
  show(_lights.TurnRight, right);
  const bool brake = _ligthsBrakeEnabled || _nightMode;
  show(_lights.BrakeLeft, brake);
  show(_lights.BrakeRight, brake);
  // The requests last one frame, so whoever wants a lamp lit has to ask again before the next
  // call. The blink phase and its timer carry over.
  _ligthsTurnEnabled = _ligthsBrakeEnabled = _ligthsEmergencyEnabled = false;
}

void IACarController::updateEngineSound() {
  if (!_audio) return;
  bool audible = false;
  if (_isActive && _game) {
    if (engine::GameObject* player = _game->getPlayerCar()) {
      audible = std::abs(transform().position().z - player->transform().position().z) < _audio->maxDistance;
    }
  }
  // Acting on changes alone keeps the loop from being started again every frame.
  if (audible == _audio->enabled()) return;
  _audio->setEnabled(audible);
  if (audible && _audio->loop) _audio->play();
}

// The returned list is `_hits` itself, which the next castAll() or castFor() overwrites.
const std::vector<engine::RaycastHit>& IACarController::castAll(const engine::vec3& origin,
                                                                const engine::vec3& direction, float length,
                                                                std::uint32_t mask) {
  engine::physics().raycastAll(origin, glm::normalize(direction), _hits, length, mask);
  return _hits;
}

const std::vector<engine::RaycastHit>& IACarController::castFor(std::uint8_t kinds, const engine::vec3& origin,
                                                                const engine::vec3& direction, float length,
                                                                std::uint32_t mask) {
  RoadUsers& targets = *_roadUsers;
  const engine::vec3 unit = glm::normalize(direction);
  // Only those kinds count, so a ray needs none of the other layers (the trigger volumes').
  mask &= targets.layersOf(kinds);
  // With no wanted kind near the ray the costly cast is skipped and the list comes back empty, the
  // same as a miss.
  if (!kinds || !targets.anyNear(RoadUsers::alongRay(origin, unit, length), kinds, mask, transform())) {
    _hits.clear();
    return _hits;
  }
  engine::physics().raycastAll(origin, unit, _hits, length, mask);
  return _hits;
}

bool IACarController::isSelf(const engine::GameObject& object) const {
  // The car's own child colliders count as itself, since the rays start inside or close to it.
  return &object == &gameObject() || object.transform().isChildOf(transform());
}

bool IACarController::detectForwardCars() {
  const engine::vec3 p = transform().position();
  const float length = boxSize().z;
  // The rays start at the tail, so the forward one is longer by the car's length. A car 4 long at
  // z 10 casts from 8 to 42, which is 30 past its nose; an oncoming one looks 60 past.
  const float zb = _forward ? p.z - 0.5f * length : p.z + 0.5f * length;
  const float ahead = _forward ? 1.0f : -1.0f;
  const float reach = _forward ? 30.0f : 60.0f;
  bool found = false;
  auto count = [&](const std::vector<engine::RaycastHit>& hits) {
    for (const engine::RaycastHit& hit : hits) {
      const engine::Collider* collider = hit.collider();
      if (!collider) continue;
      const engine::GameObject& other = collider->gameObject();
      if (isSelf(other)) continue;
      if (other.name() == ObjectNames::TransversalCar) {
        transversaldetect = true;
        found = true;
      } else if (other.compareTag(ObjectTags::PlayerCar)) {
        found = true;
      } else if (other.compareTag(ObjectTags::IACar)) {
        const float otherZ = other.transform().position().z;
        // Starting at the tail, a ray can also meet a car that is level or behind; only one whose
        // position is further along counts.
        if (_forward ? otherZ > p.z : otherZ < p.z) found = true;
      }
    }
  };
  constexpr std::uint8_t kCounted = RoadUsers::kTrafficCar | RoadUsers::kPlayerCar | RoadUsers::kCrossTraffic;
  const engine::vec3 probe{p.x, kProbeHeight, zb};
  const engine::vec3 sensor{p.x, kSensorHeight, zb};
  // Both rays lie in one thin box along the lane: mostly nothing is in it.
  const engine::Bounds both = engine::Bounds::merged(RoadUsers::alongRay(probe, {0, -1, 0}, kProbeHeight),
                                                     RoadUsers::alongRay(sensor, {0, 0, ahead}, reach + length));
  if (!_roadUsers->anyNear(both, kCounted, engine::kAllLayers, transform())) return false;
  // Each cast is counted before the next one refills the shared list.
  count(castFor(kCounted, probe, {0, -1, 0}, kProbeHeight, m_mask));
  count(castFor(kCounted, sensor, {0, 0, ahead}, reach + length, engine::kAllLayers));
  return found;
}

bool IACarController::detectCows() {
  const engine::vec3 p = transform().position();
  const engine::vec3 size = boxSize();
  const float length = size.z;
  const float zb = _forward ? p.z - 0.5f * length : p.z + 0.5f * length;
  const engine::vec3 ahead{0, 0, _forward ? 1.0f : -1.0f};
  const float reach = _forward ? 30.0f : 60.0f;
  auto any = [&](const std::vector<engine::RaycastHit>& hits, auto counts) {
    for (const engine::RaycastHit& hit : hits) {
      const engine::Collider* collider = hit.collider();
      if (collider && !isSelf(collider->gameObject()) && counts(collider->gameObject())) return true;
    }
    return false;
  };
  auto cowOrPlayer = [](const engine::GameObject& o) {
    return o.compareTag(ObjectTags::cow) || o.compareTag(ObjectTags::PlayerCar);
  };
  auto cow = [](const engine::GameObject& o) { return o.compareTag(ObjectTags::cow); };
  auto cowFrom = [](bool fromLeft) {
    return [fromLeft](const engine::GameObject& o) {
      if (!o.compareTag(ObjectTags::cow)) return false;
      const CowController* c = o.getComponent<CowController>();
      return c && c->AIzqCow() == fromLeft;
    };
  };
  // Slightly outside the flanks: for a car 2 wide, 1.2 from the middle. These two rays have no
  // added length, so they reach less far past the nose than the middle one.
  const float side = 0.6f * size.x;
  const float zf = _forward ? zb + length : zb - length;
  const engine::vec3 front{p.x, kSensorHeight, zf};
  const engine::vec3 forward = transform().forward();
  struct Ray {
    engine::vec3 origin, direction;
    float length;
    std::uint8_t kinds;
  };
  constexpr std::uint8_t kCowOrPlayer = RoadUsers::kCow | RoadUsers::kPlayerCar;
  constexpr std::uint8_t kCow = RoadUsers::kCow;
  // Three rays ahead, then a fan from the front: the last four look for cows coming
  // from the right, then from the left.
  const Ray rays[] = {
      {{p.x - side, kSensorHeight, zb}, ahead, reach, kCowOrPlayer},
      {{p.x + side, kSensorHeight, zb}, ahead, reach, kCowOrPlayer},
      {{p.x, kSensorHeight, zb}, ahead, reach + length, kCow},
      {front, forward + engine::vec3{1, 0, 0}, 15, kCow},
      {front, forward + engine::vec3{0.5f, 0, 0}, 30, kCow},
      {front, forward + engine::vec3{-0.5f, 0, 0}, 30, kCow},
      {front, forward + engine::vec3{-1, 0, 0}, 15, kCow},
  };
  // Cows are few and the player is one: most cars have neither anywhere near.
  auto along = [](const Ray& ray) {
    return RoadUsers::alongRay(ray.origin, glm::normalize(ray.direction), ray.length);
  };
  // The player is looked for by the first two rays alone, so their box is enough for that test,
  // while cows need the box around all seven.
  const engine::Bounds sides = engine::Bounds::merged(along(rays[0]), along(rays[1]));
  std::uint8_t near = 0;
  if (_roadUsers->anyOf(kCow)) {
    engine::Bounds all = sides;
    for (const Ray& ray : rays) all = engine::Bounds::merged(all, along(ray));
    if (_roadUsers->anyNear(all, kCow, engine::kAllLayers, transform())) near |= kCow;
  }
  if (_roadUsers->anyNear(sides, RoadUsers::kPlayerCar, engine::kAllLayers, transform())) near |= RoadUsers::kPlayerCar;
  if (!near) return false;
  auto counts = [&](int index, const engine::GameObject& o) {
    if (index < 2) return cowOrPlayer(o);
    if (index == 2) return cow(o);
    // Rays 3 and 4 lean towards +x and accept cows for which AIzqCow() is false; 5 and 6 lean
    // towards -x and accept those for which it is true.
    return cowFrom(index > 4)(o);
  };
  for (int i = 0; i < 7; ++i) {
    const Ray& ray = rays[i];
    // Kinds found nowhere near are masked out. With just the player near, rays 2 to 6 are left
    // with no kind and castFor() returns at once.
    const auto& hits = castFor(ray.kinds & near, ray.origin, ray.direction, ray.length, engine::kAllLayers);
    if (any(hits, [&](const engine::GameObject& o) { return counts(i, o); })) return true;
  }
  return false;
}

bool IACarController::detectSideCars() {
  const engine::vec3 p = transform().position();
  const float c = laneCentre(_numeroCarril);
  const float d = std::abs(p.x - c);
  // Near its lane centre the car isn't changing lanes, so there is nothing to check.
  if (d <= kSideCheckThreshold) return false;
  const float length = boxSize().z;
  const float zs = p.z - 0.6f * length;
  auto other = [&](const std::vector<engine::RaycastHit>& hits) {
    for (const engine::RaycastHit& hit : hits) {
      if (hit.collider() && !isSelf(hit.collider()->gameObject())) return true;
    }
    return false;
  };
  const std::vector<engine::RaycastHit>& across =
      castAll({p.x, kSensorHeight, zs}, {p.x < c ? 1.0f : -1.0f, 0, 0}, d, m_mask);
  if (!across.empty()) return other(across);
  // Runs along the target lane beside the car: with length 4 at z 10, from 7.6 to 13.6. `across`
  // is the same list as this result, so it had to be read first.
  return other(castAll({c, kSensorHeight, zs}, {0, 0, 1}, 1.5f * length, m_mask));
}
