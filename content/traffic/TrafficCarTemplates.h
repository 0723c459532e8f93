#pragma once

#include <vector>

#include "content/traffic/TrafficData.h"
#include "engine/core/World.h"

namespace content {

// One template per traffic car kind, tagged "IACar": box collider, traffic car
// component with its four lamps, a looping engine sound heard up to the kind's
// distance, and for the police car the two flashing roof lights.
std::vector<engine::TemplatePtr> trafficCarTemplates(const TrafficData& data);

}  // namespace content
