#pragma once

#include <functional>
#include <vector>

#include "content/meshes/MeshBuilder.h"

namespace content::meshes {

// A closed outline across z (x right, y up), one per station along the body.
struct LoftStation {
  float z = 0;
  std::vector<vec2> outline;  // the same number of points at every station, going round
};

// The colour of the face between outline points `edge` and `edge + 1` (the last edge
// closes the outline) and stations `span` and `span + 1`.
using LoftColour = std::function<vec4(std::size_t edge, std::size_t span)>;

// Skins the stations with flat quads and closes both ends, so that a car body is one
// mesh with a vertex every station: dents have points to move. Stations must run
// along +z; each face is turned away from the outline's middle.
void loft(MeshBuilder& builder, const std::vector<LoftStation>& stations, const LoftColour& colour);

}  // namespace content::meshes
