#pragma once

#include "game/vehicles/CarController.h"

// What a car does flat out on a level road, worked out step by step with the rules that
// drive it in a run (the gear choice, the torque and its rev limit of the drivetrain,
// the tyres' grip and rolling resistance): its top speed and its time from a standstill
// to 100 km/h, as the garage shows them.
struct CarPerformance {
  float topSpeedKph = 0;
  float zeroToHundredSeconds = -1;  // below 0: it never gets there

  struct Chassis {
    float wheelRadius = 0.35f;
    float mass = 1000;
    float forwardGrip = 1;
    float gravity = 9.81f;
  };
  // `engine` with its upgrade level; its gear and engine speed are not changed.
  static CarPerformance of(const CarController::Engine& engine, const Chassis& chassis);
  // The car's own engine, rear wheels and body.
  static CarPerformance of(const CarController& car);
};
