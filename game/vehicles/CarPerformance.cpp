/*
 * Simulates a full-throttle run from a standstill in fixed time steps and reads the top speed and
 * the time to 100 km/h off it. The version taking a car only collects the chassis figures and
 * hands them to the other, which does the stepping. In each step the speed gives the wheel rpm,
 * then engine speed, gear, torque and the new speed, so that order matters.
 */
#include "game/vehicles/CarPerformance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/common/Common.h"
#include "game/vehicles/CarDriving.h"

namespace {
constexpr float kLongestRun = 120;     // seconds: every car is flat out long before
constexpr float kSettledGain = 0.05f;  // km/h over the last two seconds: at top speed
constexpr float kHundred = 100;
}  // namespace

CarPerformance CarPerformance::of(const CarController::Engine& tuned, const Chassis& chassis) {
  CarPerformance result;
  // These would lead to a read past the gear list or a division by zero; the caller gets the
  // defaults, 0 km/h and -1 seconds.
  if (tuned.gearRatios.empty() || chassis.wheelRadius <= 0 || chassis.mass <= 0) return result;
  // A copy, because the loop writes RPM and the gear choice may change the current gear.
  CarController::Engine engine = tuned;
  engine.currentGear = 0;
  const auto dt = static_cast<float>(engine::Time::kFixedDeltaTime);
  const float r = chassis.wheelRadius;
  const float load = chassis.mass * chassis.gravity / 4;  // each of four wheels
  const float grip = chassis.forwardGrip * load;
  const float rolling = engine::WheelCollider::kRollingResistance * load;
  const auto settleSteps = static_cast<int>(2 / dt);
  float speed = 0, kph = 0, best = 0, bestBefore = 0;
  for (int step = 0; step * dt < kLongestRun; ++step) {
    // Metres per second over the wheel's circumference, times 60: 22 m/s on a radius of 0.35 is
    // about 600 rpm.
    const float wheelRpm = speed / (2 * glm::pi<float>() * r) * 60;
    engine.RPM = CarDriving::engineSpeed(wheelRpm, engine.gearRatios[static_cast<std::size_t>(engine.currentGear)]);
    CarDriving::chooseGear(engine, wheelRpm);
    const float torque = CarDriving::wheelTorque(engine, false, 1, kph);
    // Two driven rear wheels, up to their grip; all four roll against the road.
    const float drive = 2 * std::clamp(torque / r - rolling, -grip, grip) - 2 * rolling;
    // Rolling resistance may outweigh the drive, but it can only hold the car at rest, never push
    // it backwards.
    speed = std::max(0.0f, speed + drive / chassis.mass * dt);
    kph = speed * Common::cCoeficienteVelocidad;
    // The negative start value lets only the first crossing count. The speed is the one at the end
    // of the step, hence step + 1: step 399 at 0.02 s gives 8 s.
    if (kph >= kHundred && result.zeroToHundredSeconds < 0) result.zeroToHundredSeconds = (step + 1) * dt;
    best = std::max(best, kph);
    // Checked once every two seconds. Comparing the best speeds, not the current ones, keeps a
    // brief dip from counting as a loss; a car that cannot move ends at the first check.
    if (step % settleSteps == settleSteps - 1) {
      if (best - bestBefore < kSettledGain) break;
      bestBefore = best;
    }
  }
  result.topSpeedKph = best;
  return result;
}

CarPerformance CarPerformance::of(const CarController& car) {
  Chassis chassis;
  // Whatever the car lacks, be it collider, body or running engine, keeps the default from
  // Chassis.
  if (const engine::WheelCollider* wheel = car.wheelRL.collider.get()) {
    chassis.wheelRadius = wheel->radius();
    chassis.forwardGrip = wheel->forwardFriction().grip * wheel->forwardFriction().stiffness;
  }
  if (const auto* body = car.gameObject().getComponent<engine::Rigidbody>()) chassis.mass = body->mass();
  // World gravity points down and so has a negative y, while the wheel load needs a positive
  // figure.
  if (engine::Runtime* runtime = engine::Runtime::currentOrNull()) chassis.gravity = -runtime->physics().gravity().y;
  return of(car.engine, chassis);
}
