#include "content/traffic/CrossTraffic.h"

#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "game/traffic/IACarTransversal.h"

namespace content {

namespace {
// Half the sideways shift a turn makes, so the two carriageways sit either side of the crossing's middle.
constexpr float kCarriagewayOffset = 2.25f;
constexpr float kRideHeight = 0.2f;
}  // namespace

void addCrossTraffic(engine::GameObject& piece, float crossingZ, const TrafficData& data) {
  for (const CrossTrafficCar& kind : data.crossTraffic) {
    engine::GameObject& car = piece.world().createObject("Transversal Car", &piece.transform());
    car.transform().setLocalPosition({kind.startX, kRideHeight, crossingZ + kCarriagewayOffset});
    car.transform().setLocalEulerAngles({0, 270, 0});
    addBox(car, {0, kind.size.y / 2, 0}, kind.size);
    addShape(car, "Body", Shape::Box, {0, kind.size.y * 0.3f, 0}, {kind.size.x, kind.size.y * 0.6f, kind.size.z},
             kind.colour);
    addShape(car, "Cabin", Shape::Box, {0, kind.size.y * 0.8f, -kind.size.z * 0.05f},
             {kind.size.x * 0.9f, kind.size.y * 0.4f, kind.size.z * 0.5f}, {0.15f, 0.18f, 0.22f, 1});
    car.addComponent<IACarTransversal>();
  }
}

}  // namespace content
