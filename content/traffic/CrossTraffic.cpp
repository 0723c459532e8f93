/*
 * Puts cars on the cross road of a road piece. The looks are made once, in the order of the data's
 * cross-traffic list, and are matched back to that list by index when a crossing gets its cars.
 */
#include "content/traffic/CrossTraffic.h"

#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "game/common/ObjectNames.h"
#include "game/traffic/IACarTransversal.h"

namespace content {

namespace {
// Half the sideways shift a turn makes, so the two carriageways sit either side of the crossing's middle.
constexpr float kCarriagewayOffset = 2.25f;
constexpr float kRideHeight = 0.2f;
}  // namespace

std::vector<TrafficCarLooks> crossTrafficLooks(const TrafficData& data) {
  std::vector<TrafficCarLooks> looks;
  for (const CrossTrafficCar& car : data.crossTraffic) {
    TrafficCarKind kind;
    kind.size = car.size;
    kind.colour = car.colour;
    looks.emplace_back(kind);
  }
  return looks;
}

void addCrossTraffic(engine::GameObject& piece, float crossingZ, const TrafficData& data,
                     const std::vector<TrafficCarLooks>& looks) {
  for (std::size_t i = 0; i < data.crossTraffic.size(); ++i) {
    const CrossTrafficCar& kind = data.crossTraffic[i];
    engine::GameObject& car = piece.world().createObject(ObjectNames::TransversalCar, &piece.transform());
    car.transform().setLocalPosition({kind.startX, kRideHeight, crossingZ + kCarriagewayOffset});
    car.transform().setLocalEulerAngles({0, 270, 0});
    // Centred half its height up, so the box stands on the car's origin: a height of 2 puts the
    // centre at 1.
    addBox(car, {0, kind.size.y / 2, 0}, kind.size);
    // With too few looks, a car still gets its box and its behaviour but is not dressed.
    if (i < looks.size()) looks[i].dress(car);
    car.addComponent<IACarTransversal>();
  }
}

}  // namespace content
