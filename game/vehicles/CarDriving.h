#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/vehicles/CarController.h"

// The car's per-frame driving rules as plain arithmetic on numbers, apart from the
// component that reads them off the physics bodies and writes them back.
namespace CarDriving {

// Engine speed in a gear from the mean rpm of the two driven wheels; idles at 1000.
float engineSpeed(float wheelRpm, float gearRatio);

// Picks the gear for the engine speed in engine.RPM: up to the lowest gear below the
// maximum when revving out, down to the highest gear above minRPM when lugging. True
// when it shifted up (the body's pitch is then reset).
bool chooseGear(CarController::Engine& engine, float wheelRpm);

// Engine sound pitch for the current engine speed.
float enginePitch(float rpm, float maxRPM);

struct PlanarVelocity {
  float x;  // across the road
  float z;  // along the road
};

// Steering sets the sideways velocity directly; braking takes from the forward one
// but never drives backwards.
PlanarVelocity steerAndBrake(PlanarVelocity velocity, float horizontal, float vertical, float dt, float handlingForce,
                             float breakForce);

// Body pitch (degrees, -180..180): dips while braking, lifts while accelerating,
// settles back while coasting.
float bodyPitch(float pitch, float vertical, float dt);
// Maps an angle read back in 0..360 into -180..180.
float signedAngle(float degrees);

// Motor torque of one wheel: only the rear wheels drive, and not past the rev limit.
float wheelTorque(const CarController::Engine& engine, bool isFront, float vertical, float kph);

// Whether a wheel skids: a hard turn loads the outer wheel, braking skids both.
bool wheelSkids(bool isLeft, float horizontal, float vertical, float kph);
// The same for the skid sound, which does not care which side.
bool carSkids(float horizontal, float vertical, float kph);

enum class SkidMarkChange { none, show, hide };
// Advances a wheel's skid time and says what its skid mark should do.
SkidMarkChange skidMarkStep(float& skidmarkTime, bool skidding, float dt);

// The forward speed while rolling to a stop after the run ended.
float stopRampVelocity(float forwardVelocity);

// Head lights of a damaged car: the intensity to set, or a negative value to keep it.
float flickerIntensity(const std::function<int()>& drawZeroToNineteen);

// The race opponent keeps within reach: the forward velocity it is given, or its own
// when the gap is within bounds.
float catchUpVelocity(float ownVelocity, float playerVelocity, float gapAhead);

// What the race opponent's five rays saw.
struct SensorReadings {
  bool diagRightRoad = false;  // the right slanting ray meets the road's edge
  bool diagLeftRoad = false;
  bool mediumTraffic = false;  // a traffic car straight ahead
  bool rightObstacle = false;  // traffic, a cow or cross traffic on the right ray
  bool leftTraffic = false;    // a traffic car on the left ray
  bool leftObstacle = false;   // traffic, a cow or cross traffic on the left ray
};
// 1: blocked on the right, steer left; -1: blocked on the left, steer right; 0: clear.
// drawMinusOneOrZero is asked only when a traffic car ahead leaves both sides open.
int sensorVerdict(const SensorReadings& readings, const std::function<int()>& drawMinusOneOrZero);

// Reach of the forward rays: a little more than a third of a second of travel.
float sensorReach(float forwardVelocity);

}  // namespace CarDriving
