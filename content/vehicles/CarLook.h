#pragma once

#include "content/vehicles/CarData.h"
#include "engine/render/Mesh.h"

namespace content {

// The meshes of one car, in the body's frame (y up from the ground, z forward), from
// its record's sizes: each car type its own silhouette.
class CarLook {
 public:
  explicit CarLook(const CarRecord& record) : record_(record) {}

  // Lower body and cabin in one mesh, white where the paint shows, dark glass on the
  // cabin; its faces split finely enough for crash dents to show.
  engine::MeshPtr body() const;
  // Bumpers and sills, drawn in the trim colour.
  engine::MeshPtr trim() const;
  // Head and tail lamp lenses, drawn unlit.
  engine::MeshPtr lamps() const;
  // The flat shadow under the car.
  engine::MeshPtr shadow() const;
  engine::MeshPtr wheel() const;

  // Where the lower body starts above the ground (at full suspension compression).
  float bodyBottom() const;
  float roofHeight() const;

 private:
  const CarRecord& record_;
};

}  // namespace content
