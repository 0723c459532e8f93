#pragma once

#include "content/world/RoadData.h"
#include "engine/core/World.h"
#include "game/world/TemplatesList.h"

namespace content {

inline constexpr int kRoadPieceVariants = 2;  // interchangeable pieces per road type

// A road piece of `type`: root tagged "Road" with its RoadDestroyer and `_limit` at
// the far end; the ground collider; the edges tagged "Road" on both sides; the
// RoadSpawner trigger over the whole piece with its child "FrontLimit" at the front
// end; and the scenery.
engine::TemplatePtr roadPieceTemplate(eRoadType type, int variant, const RoadData& road);

// Fills every road type's array of the registry.
void fillRoadPieces(TemplatesList& registry, const RoadData& road);

}  // namespace content
