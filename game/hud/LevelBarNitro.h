#pragma once

#include "engine/core/Component.h"
#include "engine/render/Renderers.h"

// The nitro bar: the float "_Width" (0..1) of its material is the fill.
class LevelBarNitro : public engine::Component {
 public:
  engine::MaterialPtr _NitroBar;  // set by the scene

  float health() const;
  // Writes the fill clamped to 0..1.
  void health(float value);
};
