#pragma once

#include <vector>

#include "content/traffic/TrafficCarLooks.h"
#include "content/traffic/TrafficData.h"
#include "engine/core/GameObject.h"

namespace content {

// The cross-traffic cars of one crossing of a road piece: each a child of the piece,
// named "Transversal Car", on the cross road at `crossingZ` (along the piece), facing
// smaller x on the carriageway that the first turn leaves. `looks` draws each in turn
// (one per kind of `data.crossTraffic`, made once: see crossTrafficLooks).
void addCrossTraffic(engine::GameObject& piece, float crossingZ, const TrafficData& data,
                     const std::vector<TrafficCarLooks>& looks);

// How each cross-traffic car of `data` is drawn.
std::vector<TrafficCarLooks> crossTrafficLooks(const TrafficData& data);

}  // namespace content
