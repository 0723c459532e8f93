#pragma once

#include "content/world/RoadData.h"
#include "engine/core/World.h"

namespace content {

// The night road lights "RoadLights": lamp pairs one step apart along both sides,
// with the RoadLightController that moves the group one step ahead once passed.
engine::GameObject& buildRoadLights(engine::World& world, const RoadData& road);

}  // namespace content
