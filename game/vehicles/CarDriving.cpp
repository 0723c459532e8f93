/*
 * Holds the driving rules as functions that keep no state between calls: values come in as
 * arguments and results go back to the caller. Two also write through a reference: chooseGear sets
 * currentGear and skidMarkStep advances the skid timer. Most changes over time scale with dt, but
 * stopRampVelocity takes off a fixed 0.2 per call.
 */
#include "game/vehicles/CarDriving.h"

#include <algorithm>
#include <cmath>

namespace CarDriving {

namespace {
constexpr float cIdleRPM = 1000;
}

float engineSpeed(float wheelRpm, float gearRatio) { return std::max(wheelRpm * gearRatio, cIdleRPM); }

bool chooseGear(CarController::Engine& engine, float wheelRpm) {
  const int gears = static_cast<int>(engine.gearRatios.size());
  // Ratios fall as the gear number rises, so the first fit is the lowest usable gear. Ratios 3, 2
  // and 1.5 at wheel speed 2500 with a maximum of 6000 give 7500, then 5000, so gear 1 is chosen.
  if (engine.RPM >= engine.maxRPM()) {
    for (int g = 0; g < gears; ++g) {
      if (engineSpeed(wheelRpm, engine.gearRatios[g]) < engine.maxRPM()) {
        engine.currentGear = g;
        return true;
      }
    }
  }
  if (engine.RPM <= engine.minRPM) {
    // Searches from the top for the highest gear that stays above minRPM; if none does, the gear
    // is kept. Only a shift up returns true.
    for (int g = gears - 1; g >= 0; --g) {
      if (engineSpeed(wheelRpm, engine.gearRatios[g]) > engine.minRPM) {
        engine.currentGear = g;
        break;
      }
    }
  }
  return false;
}

float enginePitch(float rpm, float maxRPM) { return std::min(std::fabs(rpm / maxRPM) + 0.25f, 2.0f); }

PlanarVelocity steerAndBrake(PlanarVelocity velocity, float horizontal, float vertical, float dt, float handlingForce,
                             float breakForce) {
  if (horizontal != 0) {
    velocity.x += dt * horizontal * handlingForce * 2;
  } else {
    velocity.x *= 1 - 0.3f * handlingForce * dt;
  }
  const float maxSideways = handlingForce * 0.05f + 10;
  if (std::fabs(velocity.x) > maxSideways) velocity.x = std::copysign(maxSideways, velocity.x);
  if (vertical < 0) {
    velocity.z = velocity.z < 0 ? 0 : velocity.z - dt * breakForce;
  }
  return velocity;
}

// 350 becomes -10. Without the sign, bodyPitch would cut a slight negative pitch stored as 350 to
// its upper limit of 1.5.
float signedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

float bodyPitch(float pitch, float vertical, float dt) {
  float p = std::min(signedAngle(pitch), 1.5f);
  if (vertical < 0 && p < 1.5f) p += 10 * dt;
  if (vertical > 0 && p > -1) p -= 10 * dt;
  if (vertical == 0) p *= 1 - 5 * dt;
  return p;
}

float wheelTorque(const CarController::Engine& engine, bool isFront, float vertical, float kph) {
  if (isFront || std::fabs(engine.RPM) >= engine.maxRPM()) return 0;
  if (vertical > 0) return engine.force() * vertical;
  // Coasting keeps a little drive at speed so that letting go does not feel like braking.
  if (vertical == 0 && kph > 50) return engine.force() * 0.1f;
  return 0;
}

bool wheelSkids(bool isLeft, float horizontal, float vertical, float kph) {
  return ((horizontal > 0.5f && isLeft) || (horizontal < -0.5f && !isLeft) || vertical < 0) && kph > 75;
}

bool carSkids(float horizontal, float vertical, float kph) {
  return (horizontal > 0.5f || horizontal < -0.5f || vertical < 0) && kph > 75;
}

SkidMarkChange skidMarkStep(float& skidmarkTime, bool skidding, float dt) {
  if (skidding) {
    skidmarkTime += dt;
    if (skidmarkTime > 0.3f) return SkidMarkChange::hide;
    if (skidmarkTime > 0.1f) return SkidMarkChange::show;
    return SkidMarkChange::none;
  }
  // Halving ends a skid over a few frames: 0.32 goes to 0.16, then 0.08, which resets to 0 and
  // reports hide once.
  skidmarkTime *= 0.5f;
  if (skidmarkTime > 0 && skidmarkTime < 0.1f) {
    skidmarkTime = 0;
    return SkidMarkChange::hide;
  }
  return SkidMarkChange::none;
}

float stopRampVelocity(float forwardVelocity) { return std::max(forwardVelocity - 0.2f, 0.0f); }

// The second draw happens only if the first is 5 or more, so even draws give 0 in 25 percent of
// cases, 5.7 in about 71 and -1 in about 4.
float flickerIntensity(const std::function<int()>& drawZeroToNineteen) {
  if (drawZeroToNineteen() < 5) return 0;
  if (drawZeroToNineteen() <= 18) return 5.7f;
  return -1;
}

// A negative gap means behind. With the player at 50, the result is 54 when more than 35 behind
// and 40 when more than 120 ahead.
float catchUpVelocity(float ownVelocity, float playerVelocity, float gapAhead) {
  if (gapAhead < -35) return playerVelocity * 1.08f;
  if (gapAhead > 120) return playerVelocity * 0.8f;
  return ownVelocity;
}

// The order of the tests is their priority: diagonal road readings win over traffic ahead. With
// the middle blocked and both sides clear, the draw either steers right or keeps straight on.
int sensorVerdict(const SensorReadings& r, const std::function<int()>& drawMinusOneOrZero) {
  if (r.diagRightRoad) return 1;
  if (r.diagLeftRoad) return -1;
  if (r.mediumTraffic) {
    if (r.rightObstacle) return 1;
    if (r.leftTraffic) return -1;
    return drawMinusOneOrZero();
  }
  if (r.rightObstacle) return 1;
  if (r.leftObstacle) return -1;
  return 0;
}

// At 20 the reach is 7; standing still or rolling back uses a fixed 5.
float sensorReach(float forwardVelocity) { return forwardVelocity > 0 ? 0.35f * forwardVelocity : 5; }

}  // namespace CarDriving
