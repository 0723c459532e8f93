#pragma once

#include <vector>

#include "content/vehicles/CarData.h"
#include "engine/render/Mesh.h"

namespace content {

// The meshes of one car, in the body's frame (y up from the ground, z forward), from
// its record's sizes and look: each car type its own silhouette, kept inside the box
// its collider has always had.
class CarLook {
 public:
  explicit CarLook(const CarRecord& record) : record_(record) {}

  // Lower body, cabin and spoiler in one mesh: white where the paint shows, dark glass
  // and shaded parts by vertex colour; a vertex every few hand-widths so that crash
  // dents show.
  engine::MeshPtr body() const;
  // Bumpers, grille, sills, mirrors, exhausts and spoiler posts in their own colours,
  // drawn in a white material.
  engine::MeshPtr trim() const;
  // Racing stripes and race numbers' discs, drawn in a colour that stands out from the
  // paint (empty when the car has none).
  engine::MeshPtr decals() const;
  // Head and tail lamp lenses, drawn unlit.
  engine::MeshPtr lamps() const;
  // The flat shadow under the car.
  engine::MeshPtr shadow() const;
  // A wheel that stands `look.wheelOut` outwards: to the left (-x) or to the right.
  engine::MeshPtr wheel(bool left) const;

  // Whether stripes and numbers are drawn dark to stand out from `paint` (else light).
  static bool darkDecalsOn(const engine::vec4& paint);

  // The ends of the exhaust pipes, where the gas leaves (towards -z).
  std::vector<engine::vec3> exhausts() const;

  // Where the lower body starts, just above the wheel centres, so that the wheels show.
  float bodyBottom() const;
  float roofHeight() const;

  // The height of the lower body's top and its width at `z` along the car.
  float waistAt(float z) const;
  float widthAt(float z) const;

 private:
  const CarRecord& record_;
};

}  // namespace content
