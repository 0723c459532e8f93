#pragma once

#include "content/vehicles/CarData.h"
#include "engine/core/GameObject.h"

namespace content {

// The glow of the road lamps on a car's paint, without which it is a dark shape at night.
void addNightFill(engine::GameObject& body, const CarRecord& record);

}  // namespace content
