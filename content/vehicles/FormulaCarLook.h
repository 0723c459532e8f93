#pragma once

#include "content/vehicles/CarData.h"
#include "engine/render/Mesh.h"

namespace content {

// An open-wheeled single seater: a narrow tub with a pointed nose, side pods, an air
// box behind the driver, and wings at both ends, its wheels standing free.
class FormulaCarLook {
 public:
  FormulaCarLook(const CarRecord& record, float bodyBottom) : record_(record), bottom_(bodyBottom) {}

  engine::MeshPtr body() const;
  engine::MeshPtr trim() const;
  engine::MeshPtr lamps() const;

 private:
  const CarRecord& record_;
  float bottom_;
};

}  // namespace content
