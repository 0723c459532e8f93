#pragma once

#include "content/world/RoadData.h"
#include "engine/core/GameObject.h"

namespace content {

// Everything seen on a road piece of `type` besides the colliders: the surface and
// lane marks, the land or water beside it and the props that make the type
// recognisable. `variant` changes the layout between interchangeable pieces.
void buildRoadScenery(engine::GameObject& piece, eRoadType type, int variant, const RoadData& road);

}  // namespace content
