#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/ControlLocator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/ButtonNames.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/run/Game.h"
#include "game/traffic/IACarController.h"
#include "game/traffic/IACarTransversal.h"
#include "game/traffic/RoadUsers.h"
#include "game/vehicles/CarController.h"
#include "game/world/CowController.h"
#include "game/world/WorldLookup.h"

namespace {
constexpr int kFirstFinger = 2000;  // clear of the ids a script uses
constexpr int kAnswerFinger = kFirstFinger - 1;
constexpr float kAnswerRestSeconds = 1;
constexpr float kLookAhead = 400;    // world units
constexpr float kLookBack = 60;      // world units behind, for traffic catching up
constexpr float kLookBehind = 1.5f;  // seconds: a car coming up from behind this soon blocks its lane
constexpr float kBeside = 2;         // bumper to bumper: this close, ahead or behind, a car blocks its lane outright
constexpr float kSteerDeadBand = 0.35f;
constexpr float kSteerLookAheadSeconds = 0.35f;
constexpr float kTiltFullLock = 0.4f;  // g, past the third of g that gives full lock
constexpr float kSideRoom = 0.8f;      // kept free on each side of the car
const engine::vec3 kDefaultExtents{1, 1, 2.25f};
constexpr float kLongestForesight = 4;    // seconds
constexpr float kPassingTime = 0.7f;      // seconds beside something while passing it
constexpr float kBrakeDeceleration = 25;  // world units per second squared, a little under the cars' brakes
constexpr float kStoppedGap = 8;          // bumper to bumper, when stopped behind something
// Lanes are rated by the seconds until the car would run into something in them.
constexpr float kClearSeconds = 8;        // as good as an empty lane
constexpr float kOncomingSeconds = 2.5f;  // how good the oncoming side may ever look
constexpr float kPassableSeconds = 0.9f;  // a lane crossed on the way over needs this much
constexpr float kSecondsPerLane = 0.3f;   // the cost of every lane moved over
constexpr float kSwitchSeconds = 0.4f;    // a lane must be this much better to move over
constexpr float kNitroSeconds = 6;
constexpr float kHornReach = 15;       // the horn reaches a little past this, bumper to bumper
constexpr float kHornRestSeconds = 1;  // traffic gives way only once the horn is quiet a moment

// What lies in a strip of road: the soonest collision and the braking it would take.
struct Threat {
  float seconds = std::numeric_limits<float>::infinity();
  float deceleration = 0;
  float ahead = std::numeric_limits<float>::infinity();
};

template <class Obstacle>
Threat threatIn(const std::vector<Obstacle>& obstacles, float lowX, float highX) {
  Threat threat;
  for (const Obstacle& o : obstacles) {
    const float low = std::min(o.fromX, o.toX) - o.halfWidth;
    const float high = std::max(o.fromX, o.toX) + o.halfWidth;
    if (high < lowX || low > highX) continue;
    if (o.ahead < -kBeside) {  // behind: only in the way if it comes up fast
      if (o.closing < 0 && o.ahead > kLookBehind * o.closing)
        threat.seconds = std::min(threat.seconds, o.ahead / o.closing);
      continue;
    }
    if (o.ahead < kBeside) {
      threat.seconds = 0;
      threat.ahead = std::min(threat.ahead, std::max(o.ahead, 0.0f));
      if (o.closing > 0) threat.deceleration = std::numeric_limits<float>::infinity();
      continue;
    }
    threat.ahead = std::min(threat.ahead, o.ahead);
    if (o.closing <= 0) continue;
    threat.seconds = std::min(threat.seconds, o.ahead / o.closing);
    const float room = std::max(o.ahead - kStoppedGap, 0.5f);
    threat.deceleration = std::max(threat.deceleration, o.closing * o.closing / (2 * room));
  }
  return threat;
}

// The space a body takes on the road; a car's size where it has no collider.
engine::Bounds footprintOf(const engine::GameObject& object) {
  if (const auto* collider = object.getComponentInChildren<engine::Collider>()) return collider->bounds();
  const engine::vec3 p = object.transform().position();
  return {p - kDefaultExtents, p + kDefaultExtents};
}
}  // namespace

void Autopilot::apply(engine::Input& input) {
  if (answerDown_) input.pointerUp(kAnswerFinger);  // a tap: the screens act when it ends
  answerDown_ = false;
  answerRest_ = std::max(0.0f, answerRest_ - static_cast<float>(engine::Time::kFixedDeltaTime));
  Game* game = findGame();
  if (!game || game->getGameState() != eGameState::play || !game->getPlayerCar()) {
    releaseAll(input);
    input.setAcceleration({0, 0, -1});
    if (game && game->getGameState() == eGameState::revive) answerReviveOffer(input);
    return;
  }
  const Controls want = decide(*game);
  const int scheme = Common::inputSchemeOf(Configuration::Instance().getInputMode());
  hold(input, "accelerate", want.accelerate && scheme != 3);  // scheme 3 accelerates by itself
  hold(input, "brake", want.brake);
  hold(input, "nitro", want.nitro);
  hold(input, "horn", want.horn);
  if (scheme == 1) {
    input.setAcceleration({want.right ? kTiltFullLock : (want.left ? -kTiltFullLock : 0.0f), 0, -1});
  } else {
    hold(input, "left", want.left);
    hold(input, "right", want.right);
  }
}

Game* Autopilot::findGame() {
  const engine::World& world = engine::world();
  Game* game = game_.get();
  if (!game || !game->gameObject().activeInHierarchy() || gameSceneLoads_ != world.sceneLoadCount()) {
    game = world_lookup::findGame();
    game_ = game;
    gameSceneLoads_ = world.sceneLoadCount();
  }
  return game;
}

Autopilot::Controls Autopilot::decide(const Game& game) {
  engine::GameObject& car = *game.getPlayerCar();
  const engine::vec3 position = car.transform().position();
  const int lanes = std::max(1, game.CantidadCarriles);
  const float laneWidth = game.AnchoRoad / static_cast<float>(lanes);
  // Two-way traffic comes along the low-x half: keep to the other one but for overtaking.
  const int firstLane = game.getGameMode() == eGameMode::TwoWay ? lanes / 2 : 0;
  const auto centreOf = [&](int lane) { return (static_cast<float>(lane) + 0.5f) * laneWidth; };
  const int currentLane = std::clamp(static_cast<int>(position.x / laneWidth), 0, lanes - 1);
  if (targetLane_ < 0 || targetLane_ >= lanes) targetLane_ = std::max(currentLane, firstLane);

  const CarController* controller = car.getComponent<CarController>();
  const float speed = controller ? std::max(0.0f, controller->speedometer.KPH / Common::cCoeficienteVelocidad) : 0.0f;
  const engine::Bounds footprint = footprintOf(car);
  const std::vector<Obstacle>& obstacles = lookAhead(footprint, speed, game.AnchoRoad);
  const float halfWidth = footprint.extents().x + kSideRoom;

  std::vector<float>& seconds = laneSeconds_;
  seconds.assign(static_cast<std::size_t>(lanes), 0.0f);
  for (int lane = 0; lane < lanes; ++lane) {
    const float centre = centreOf(lane);
    const float s = std::min(threatIn(obstacles, centre - halfWidth, centre + halfWidth).seconds,
                             lane < firstLane ? kOncomingSeconds : kClearSeconds);
    seconds[static_cast<std::size_t>(lane)] = s;
  }
  const auto rating = [&](int lane) { return seconds[static_cast<std::size_t>(lane)]; };
  // Any lane whose way over is passable, however far, costing a little per lane moved.
  const auto reachable = [&](int lane) {
    const int step = lane < currentLane ? -1 : 1;
    for (int l = currentLane; l != lane; l += step) {
      if (rating(l + step) < kPassableSeconds) return false;
    }
    return true;
  };
  const auto worth = [&](int lane) {
    return rating(lane) - kSecondsPerLane * static_cast<float>(std::abs(lane - currentLane));
  };
  int best = targetLane_;
  float bestWorth = worth(targetLane_) + kSwitchSeconds;
  for (int lane = 0; lane < lanes; ++lane) {
    if (lane == targetLane_ || !reachable(lane) || worth(lane) <= bestWorth) continue;
    best = lane;
    bestWorth = worth(lane);
  }
  targetLane_ = best;

  Controls controls;
  const engine::Rigidbody* body = car.getComponent<engine::Rigidbody>();
  const engine::vec3 velocity = body ? body->velocity() : engine::vec3{0};
  const float predictedX = position.x + velocity.x * kSteerLookAheadSeconds;
  const float error = centreOf(targetLane_) - predictedX;
  controls.right = error > kSteerDeadBand;
  controls.left = error < -kSteerDeadBand;

  // Brake only for what is in the car's own way and cannot be left there in time.
  const Threat here = threatIn(obstacles, position.x - halfWidth, position.x + halfWidth);
  const float target = centreOf(targetLane_);
  const Threat there = threatIn(obstacles, target - halfWidth, target + halfWidth);
  const bool stuck = targetLane_ == currentLane || there.deceleration > 0.5f * kBrakeDeceleration;
  controls.brake = here.deceleration > 0.6f * kBrakeDeceleration;
  controls.accelerate = !controls.brake && !(stuck && here.deceleration > 0.2f * kBrakeDeceleration);
  controls.nitro = controls.accelerate && game.getNitro() > 10 && here.seconds > kNitroSeconds &&
                   there.seconds > kNitroSeconds && std::fabs(error) < 1;

  hornRest_ = std::max(0.0f, hornRest_ - static_cast<float>(engine::Time::kFixedDeltaTime));
  controls.horn = stuck && hornRest_ == 0 && here.ahead < kHornReach && here.deceleration > 0;
  if (controls.horn) hornRest_ = kHornRestSeconds;
  return controls;
}

const std::vector<Autopilot::Obstacle>& Autopilot::lookAhead(const engine::Bounds& car, float speed, float roadWidth) {
  std::vector<Seen>& seen = seen_;
  std::vector<Obstacle>& obstacles = obstacles_;
  seen.clear();
  obstacles.clear();
  // Traffic, the opponent and cows by tag, then cross traffic (which shuttles over the
  // crossings whatever its tag), in that order, from the road users the traffic gathers.
  for (auto& kind : byKind_) kind.clear();
  for (const RoadUsers::User& user : RoadUsers::current().users()) {
    engine::GameObject* other = user.object.get();
    if (!other || !other->activeInHierarchy()) continue;
    if (user.kinds & RoadUsers::kTrafficCar)
      byKind_[0].push_back(other);
    else if (user.kinds & RoadUsers::kRaceCar)
      byKind_[1].push_back(other);
    else if (user.kinds & RoadUsers::kCow)
      byKind_[2].push_back(other);
    else if (user.kinds & RoadUsers::kCrossTraffic && other->getComponent<IACarTransversal>())
      byKind_[3].push_back(other);
  }
  const float dt = static_cast<float>(engine::Time::kFixedDeltaTime);
  for (const auto& kind : byKind_) {
    for (engine::GameObject* other : kind) {
      const engine::vec3 p = other->transform().position();
      const auto previous =
          std::find_if(lastSeen_.begin(), lastSeen_.end(), [&](const Seen& e) { return e.object == other; });
      engine::vec3 moved = previous != lastSeen_.end() ? (p - previous->position) / dt : engine::vec3{0};
      // Its components are looked up when it first shows; a body collider stays first.
      Seen& now = seen.emplace_back(previous != lastSeen_.end() ? std::move(*previous)
                                                                : Seen{other, engine::vec3{0}, {}, {}, {}});
      now.position = p;
      if (previous == lastSeen_.end()) {
        now.cow = other->getComponent<CowController>();
        now.traffic = other->getComponent<IACarController>();
        now.ownCollider = other->getComponent<engine::Collider>();
      }
      const engine::Bounds footprint = now.ownCollider ? now.ownCollider->bounds() : footprintOf(*other);
      // Bumper to bumper: positive ahead, negative behind, about zero alongside.
      const float ahead = p.z > car.center().z ? footprint.min.z - car.max.z : -(car.min.z - footprint.max.z);
      if (ahead < -kLookBack || ahead > kLookAhead || p.y > 2.5f) continue;  // behind, far, or flying off
      if (const CowController* cow = now.cow.get(); cow && cow->hitByPlayer()) continue;
      float towardsX = 0;
      bool knowsItsLane = false;
      if (const IACarController* traffic = now.traffic.get()) {
        if (!traffic->getIsActive()) continue;
        if (!traffic->getCollision()) {
          moved.z = traffic->getVelocity();
          towardsX = traffic->getTargetPosX();
          knowsItsLane = true;
        }
      }
      const float closing = speed - moved.z;
      // Where it will be while the car goes by: from its arrival to a moment after.
      const float arrival = std::min(std::max(ahead, 0.0f) / std::max(closing, 1.0f), kLongestForesight);
      float fromX = std::clamp(p.x + moved.x * arrival, -2.0f, roadWidth + 2);
      float toX = std::clamp(p.x + moved.x * (arrival + kPassingTime), -2.0f, roadWidth + 2);
      if (knowsItsLane) {  // a car changing lane may be anywhere between the two
        fromX = p.x;
        toX = towardsX;
      }
      obstacles.push_back({ahead, closing, fromX, toX, footprint.extents().x});
    }
  }
  lastSeen_.swap(seen);
  return obstacles;
}

void Autopilot::hold(engine::Input& input, const std::string& control, bool wanted) {
  const auto held = fingers_.find(control);
  if (!wanted) {
    if (held != fingers_.end()) {
      input.pointerUp(held->second);
      fingers_.erase(held);
    }
    return;
  }
  const std::optional<engine::vec2> where = locateControl(control);
  if (!where) return;
  if (held != fingers_.end()) {
    input.pointerMove(held->second, *where);
    return;
  }
  // A fresh finger every time, so that a lifted one still reports its end.
  const int finger = kFirstFinger + nextFinger_++;
  input.pointerDown(finger, *where);
  fingers_[control] = finger;
}

void Autopilot::releaseAll(engine::Input& input) {
  for (const auto& [control, finger] : fingers_) input.pointerUp(finger);
  fingers_.clear();
}

void Autopilot::answerReviveOffer(engine::Input& input) {
  if (answerRest_ > 0) return;
  static const std::vector<std::string> kDecline = {ButtonNames::Revive::btn_skip};
  static const std::vector<std::string> kPay = {ButtonNames::Revive::btn_coins, ButtonNames::Revive::btn_reward,
                                                ButtonNames::Revive::btn_skip};
  for (const std::string& button : payRevive_ ? kPay : kDecline) {
    const std::optional<engine::vec2> where = locateControl(button);
    if (!where) continue;
    // A screen lays itself out on its first frame: a button is where it stays only then.
    const bool settled = answerSeen_ == where;
    answerSeen_ = where;
    if (!settled) return;
    input.pointerDown(kAnswerFinger, *where);
    answerDown_ = true;
    answerRest_ = kAnswerRestSeconds;
    return;
  }
  answerSeen_.reset();
}
