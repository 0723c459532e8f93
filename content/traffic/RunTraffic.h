#pragma once

#include "content/traffic/TrafficData.h"
#include "engine/core/World.h"

class TemplatesList;

namespace content {

// Makes the run build its traffic pool from the traffic car kinds of the registry.
void useTrafficPool();

// Gives the registry what traffic needs, once: the traffic car kinds in IACars, the
// cross traffic on every crossing of the crossing pieces (their "CrossRoad" objects)
// and the overtake volume on every player car. Later calls change nothing.
void addTrafficToRegistry(TemplatesList& registry, const TrafficData& data);

// Traffic in a run scene being built: the pool, the registry as above, the spawner on
// "IACarSpawner" and the remover behind the chase camera ("Main Camera").
void addTraffic(engine::World& world);

}  // namespace content
