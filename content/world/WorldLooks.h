#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content {

// The few shapes the world's scenery is made of, each a unit mesh shared by every
// user (scaled by the object's transform), so copies draw together.
enum class Shape { Box, Cylinder, Cone, Sphere, Plane };

// A child named `name` under `parent`, at `position` (local), scaled to `size`, drawn
// as `shape` in `colour`.
engine::GameObject& addShape(engine::GameObject& parent, const std::string& name, Shape shape,
                             const engine::vec3& position, const engine::vec3& size, const engine::vec4& colour);

// A box collider of `size` centred at `center` on `object`, solid or a trigger.
void addBox(engine::GameObject& object, const engine::vec3& center, const engine::vec3& size, bool trigger = false);

// A small deterministic scatter in [0, 1) for laying scenery out the same way in
// every build, without touching the game's random source.
float scatter(int a, int b, int c);

}  // namespace content
