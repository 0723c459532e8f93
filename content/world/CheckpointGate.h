#pragma once

#include "engine/core/World.h"

class Checkpoint;

namespace content {

// The gate across the road: a trigger as wide as the road with the Checkpoint
// component, two posts, a banner with the sign (`_texto`) and the chequered line
// on the road (`_cuadros`). `roadWidth` is the road it spans, centred on the gate.
Checkpoint& buildCheckpointGate(engine::World& world, float roadWidth);

}  // namespace content
