#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/ControlLocator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/Common.h"
#include "game/run/Configuration.h"
#include "game/run/Game.h"
#include "game/traffic/IACarTransversal.h"
#include "game/vehicles/CarController.h"
#include "game/world/CowController.h"

namespace {
constexpr int kFirstFinger = 2000;     // clear of the ids a script uses
constexpr float kLookAhead = 260;      // world units
constexpr float kLaneSwitchGain = 25;  // a lane must be this much freer to move over
constexpr float kSteerDeadBand = 0.35f;
constexpr float kSteerLookAheadSeconds = 0.35f;
constexpr float kTiltFullLock = 0.4f;  // g, past the third of g that gives full lock
constexpr float kNitroClearAhead = 220;
constexpr float kObstacleMargin = 1.6f;    // half a car's width and some room
constexpr float kOncomingEscapeGap = 150;  // how good the oncoming side may ever look
constexpr float kLongestForesight = 4;     // seconds
constexpr float kPassingTime = 0.7f;       // seconds beside something while passing it
constexpr float kBrakeDeceleration = 25;   // world units per second squared, a little under the cars' brakes
constexpr float kStoppedGap = 12;

template <class Obstacle>
float laneGap(const std::vector<Obstacle>& obstacles, float laneCentre, float laneWidth) {
  float gap = std::numeric_limits<float>::infinity();
  for (const Obstacle& o : obstacles) {
    const float low = std::min(o.fromX, o.toX) - kObstacleMargin;
    const float high = std::max(o.fromX, o.toX) + kObstacleMargin;
    if (high < laneCentre - 0.5f * laneWidth || low > laneCentre + 0.5f * laneWidth) continue;
    gap = std::min(gap, o.ahead);
  }
  return gap;
}
}  // namespace

void Autopilot::apply(engine::Input& input) {
  engine::GameObject* gameObject = engine::world().find("Game");
  Game* game = gameObject ? gameObject->getComponent<Game>() : nullptr;
  if (!game || game->getGameState() != eGameState::play || !game->getPlayerCar()) {
    releaseAll(input);
    input.setAcceleration({0, 0, -1});
    return;
  }
  const Controls want = decide(*game);
  const int scheme = Common::inputSchemeOf(Configuration::Instance().getInputMode());
  hold(input, "accelerate", want.accelerate && scheme != 3);  // scheme 3 accelerates by itself
  hold(input, "brake", want.brake);
  hold(input, "nitro", want.nitro);
  if (scheme == 1) {
    input.setAcceleration({want.right ? kTiltFullLock : (want.left ? -kTiltFullLock : 0.0f), 0, -1});
  } else {
    hold(input, "left", want.left);
    hold(input, "right", want.right);
  }
}

Autopilot::Controls Autopilot::decide(const Game& game) {
  engine::GameObject& car = *game.getPlayerCar();
  const engine::vec3 position = car.transform().position();
  const int lanes = std::max(1, game.CantidadCarriles);
  const float laneWidth = game.AnchoRoad / static_cast<float>(lanes);
  // Two-way traffic comes along the low-x half: keep to the other one.
  const int firstLane = game.getGameMode() == eGameMode::TwoWay ? lanes / 2 : 0;
  const auto centreOf = [&](int lane) { return (static_cast<float>(lane) + 0.5f) * laneWidth; };
  const int currentLane = std::clamp(static_cast<int>(position.x / laneWidth), 0, lanes - 1);
  if (targetLane_ < 0 || targetLane_ >= lanes) targetLane_ = std::max(currentLane, firstLane);

  const CarController* controller = car.getComponent<CarController>();
  const float speed = controller ? std::max(0.0f, controller->speedometer.KPH / Common::cCoeficienteVelocidad) : 0.0f;
  const std::vector<Obstacle> obstacles = lookAhead(position, speed, game.AnchoRoad);

  // Move one lane at a time towards the freest one; the oncoming side only to get
  // out of the way of something on one's own.
  const auto gapOf = [&](int lane) {
    const float gap = laneGap(obstacles, centreOf(lane), laneWidth);
    return lane < firstLane ? std::min(gap, kOncomingEscapeGap) : gap;
  };
  int best = targetLane_;
  float bestGap = gapOf(targetLane_);
  for (int lane : {targetLane_ - 1, targetLane_ + 1}) {
    if (lane < 0 || lane >= lanes) continue;
    const float gap = gapOf(lane);
    if (gap > bestGap + kLaneSwitchGain) {
      best = lane;
      bestGap = gap;
    }
  }
  targetLane_ = best;

  Controls controls;
  const engine::Rigidbody* body = car.getComponent<engine::Rigidbody>();
  const engine::vec3 velocity = body ? body->velocity() : engine::vec3{0};
  const float predictedX = position.x + velocity.x * kSteerLookAheadSeconds;
  const float error = centreOf(targetLane_) - predictedX;
  controls.right = error > kSteerDeadBand;
  controls.left = error < -kSteerDeadBand;

  const float gapHere = laneGap(obstacles, centreOf(currentLane), laneWidth);
  const float safeGap = kStoppedGap + speed * speed / (2 * kBrakeDeceleration);
  controls.brake = gapHere < safeGap && bestGap < safeGap;
  controls.accelerate = !controls.brake;
  controls.nitro = controls.accelerate && game.getNitro() > 10 && bestGap > kNitroClearAhead && std::fabs(error) < 1;
  return controls;
}

std::vector<Autopilot::Obstacle> Autopilot::lookAhead(const engine::vec3& car, float speed, float roadWidth) {
  std::vector<std::pair<engine::Ref<engine::GameObject>, float>> seen;
  std::vector<Obstacle> obstacles;
  std::vector<engine::GameObject*> candidates;
  for (const char* tag : {"IACar", "IACarRace", "cow"}) {
    for (engine::GameObject* other : engine::world().findAllWithTag(tag)) candidates.push_back(other);
  }
  // Cross traffic shuttles over the crossings, whatever its tag.
  for (IACarTransversal* crossing : engine::world().findObjectsOfType<IACarTransversal>()) {
    if (std::find(candidates.begin(), candidates.end(), &crossing->gameObject()) == candidates.end()) {
      candidates.push_back(&crossing->gameObject());
    }
  }
  {
    for (engine::GameObject* other : candidates) {
      const engine::vec3 p = other->transform().position();
      const float ahead = p.z - car.z;
      const auto previous = std::find_if(lastX_.begin(), lastX_.end(), [&](const auto& e) { return e.first == other; });
      const float vx = previous != lastX_.end()
                           ? (p.x - previous->second) / static_cast<float>(engine::Time::kFixedDeltaTime)
                           : 0.0f;
      seen.emplace_back(other, p.x);
      if (ahead < -3 || ahead > kLookAhead || p.y > 2.5f) continue;  // behind, far, or flying off
      if (const auto* cow = other->getComponent<CowController>(); cow && cow->hitByPlayer()) continue;
      // Where it will be while the car goes by: from its arrival to a moment after.
      const float arrival = std::min(ahead / std::max(speed, 1.0f), kLongestForesight);
      const float fromX = std::clamp(p.x + vx * arrival, -2.0f, roadWidth + 2);
      const float toX = std::clamp(p.x + vx * (arrival + kPassingTime), -2.0f, roadWidth + 2);
      obstacles.push_back({std::max(ahead, 0.0f), fromX, toX});
    }
  }
  lastX_ = std::move(seen);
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
