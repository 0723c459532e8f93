#pragma once

#include <vector>

#include "engine/physics/PhysicsReport.h"

namespace engine {

// Hands one report to both sides: every live component that listens, on the
// collider's object and, when it is another object, on its rigid body's object.
// Delivery stops as soon as either collider leaves the simulation, so a handler
// that destroys or disables one ends the report for everyone after it.
class ReportDelivery {
 public:
  static void deliver(const PhysicsReport& report, const std::vector<PhysicsReport::Contact>& contacts);

 private:
  static void deliverSide(const PhysicsReport& report, const std::vector<PhysicsReport::Contact>& contacts,
                          bool sideA);
};

}  // namespace engine
