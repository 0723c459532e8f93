#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

// Where a grounded wheel touches, and how hard it works there.
struct WheelHit {
  vec3 point{0};
  vec3 normal{0};
  vec3 forwardDir{0};   // the tyre's rolling direction along the ground
  vec3 sidewaysDir{0};  // the tyre's right along the ground
  float force = 0;      // suspension load, newtons
  // Grip in use along each axis: the force the tyre is asked for over the most it
  // gives. Beyond +-1 it slides. Forward is + when driving ahead; sideways is + when
  // the tyre slides to its right over the ground.
  float forwardSlip = 0;
  float sidewaysSlip = 0;

  Collider* collider() const { return collider_.get(); }

 private:
  friend class WheelCollider;
  Ref<Collider> collider_;
};

}  // namespace engine
