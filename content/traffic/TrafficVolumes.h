#pragma once

#include "content/traffic/TrafficData.h"
#include "engine/core/GameObject.h"

namespace content {

// The three trigger volumes of the traffic, each on the layer that ray casts ignore
// so that no sensor or free-space check sees it.
// The spawner on the run's object "IACarSpawner", with both option sets.
void addTrafficSpawner(engine::GameObject& spawner, const TrafficData& data);
// The overtake volume, a child of the player's car enclosing the space beside it.
void addOvertakeVolume(engine::GameObject& playerCar, const TrafficData& data);
// The remover, a child of something that follows the player (the chase camera), its
// box behind it along the road.
void addTrafficRemover(engine::GameObject& follower, const TrafficData& data);

}  // namespace content
