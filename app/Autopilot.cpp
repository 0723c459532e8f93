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
#include "game/vehicles/CarController.h"

namespace {
constexpr int kFirstFinger = 2000;  // clear of the ids a script uses
constexpr float kLookAhead = 260;   // world units
constexpr float kLaneSwitchGain = 25;  // a lane must be this much freer to move over
constexpr float kSteerDeadBand = 0.35f;
constexpr float kSteerLookAheadSeconds = 0.35f;
constexpr float kTiltFullLock = 0.4f;  // g, past the third of g that gives full lock
constexpr float kNitroClearAhead = 220;

// Distance to the nearest car or cow ahead within a lane, infinite when clear.
float gapAhead(float laneCentre, float laneWidth, const engine::vec3& car) {
  float gap = std::numeric_limits<float>::infinity();
  for (const char* tag : {"IACar", "IACarRace", "cow"}) {
    for (engine::GameObject* other : engine::world().findAllWithTag(tag)) {
      const engine::vec3 p = other->transform().position();
      const float ahead = p.z - car.z;
      if (ahead < -3 || ahead > kLookAhead) continue;
      if (std::fabs(p.x - laneCentre) > 0.8f * laneWidth) continue;
      gap = std::min(gap, std::max(ahead, 0.0f));
    }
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
  const int currentLane = std::clamp(static_cast<int>(position.x / laneWidth), firstLane, lanes - 1);
  if (targetLane_ < firstLane || targetLane_ >= lanes) targetLane_ = currentLane;

  // Move one lane at a time towards the freest one.
  const float targetGap = gapAhead(centreOf(targetLane_), laneWidth, position);
  int best = targetLane_;
  float bestGap = targetGap;
  for (int lane : {targetLane_ - 1, targetLane_ + 1}) {
    if (lane < firstLane || lane >= lanes) continue;
    const float gap = gapAhead(centreOf(lane), laneWidth, position);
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

  const CarController* controller = car.getComponent<CarController>();
  const float speed = controller ? std::max(0.0f, controller->speedometer.KPH / Common::cCoeficienteVelocidad) : 0.0f;
  const float gapHere = gapAhead(centreOf(currentLane), laneWidth, position);
  const float safeGap = 12 + 0.9f * speed;
  controls.brake = gapHere < safeGap && bestGap < safeGap;
  controls.accelerate = !controls.brake;
  controls.nitro = controls.accelerate && game.getNitro() > 10 && bestGap > kNitroClearAhead && std::fabs(error) < 1;
  return controls;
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
