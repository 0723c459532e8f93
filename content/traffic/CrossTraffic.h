#pragma once

#include "content/traffic/TrafficData.h"
#include "engine/core/GameObject.h"

namespace content {

// The cross-traffic cars of one crossing of a road piece: each a child of the piece,
// named "Transversal Car", on the cross road at `crossingZ` (along the piece), facing
// smaller x on the carriageway that the first turn leaves.
void addCrossTraffic(engine::GameObject& piece, float crossingZ, const TrafficData& data);

}  // namespace content
