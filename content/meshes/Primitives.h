#pragma once

#include "content/meshes/MeshBuilder.h"

namespace content::meshes {

// Procedural meshes in local space, centred on the origin unless said otherwise, with
// flat normals on flat faces and smooth ones on round sides. Make each once and share
// the pointer: the renderer draws all users of one mesh in a single instanced call.

// A box of `size`; `bevel` (clamped to a third of the smallest side) cuts its edges
// and corners so that it catches the light like a made thing.
engine::MeshPtr box(const vec3& size, float bevel = 0, const vec4& color = vec4{1});
// A box whose top face is `topSize` (x, z) over a bottom of `size` (x, z), shifted
// forward by `topShift` along z: car cabins, roofs, ramps.
engine::MeshPtr taperedBox(const vec3& size, const vec2& topSize, float topShift = 0, const vec4& color = vec4{1});
// A cylinder along local y, `height` tall, with caps.
engine::MeshPtr cylinder(float radius, float height, int segments = 24, const vec4& color = vec4{1});
// A cone along local y (base at -height/2), with a base cap.
engine::MeshPtr cone(float radius, float height, int segments = 16, const vec4& color = vec4{1});
// A road wheel turning about local x: dark tyre with rounded shoulders, a light rim
// and five spokes that show it spinning.
engine::MeshPtr wheel(float radius, float width, int segments = 24, const vec4& tyre = vec4{0.08f, 0.08f, 0.09f, 1},
                      const vec4& rim = vec4{0.75f, 0.76f, 0.8f, 1});
// A flat rectangle in the x/y plane facing -z (towards a camera that looks along +z),
// uvs from (0, 0) at the bottom-left to (1, 1).
engine::MeshPtr quad(const vec2& size, const vec4& color = vec4{1});
// Ground in the x/z plane facing +y, split into `divisions` squares a side so that
// vertex edits (and lights) have points to work with.
engine::MeshPtr plane(const vec2& size, int divisions = 1, const vec4& color = vec4{1});
// Adds a box whose every face is a grid of `divisions` x `divisions` quads, so that
// vertex edits (crash dents) have points to move.
void gridBox(MeshBuilder& builder, const vec3& centre, const vec3& size, const vec4& color, int divisions);
// A sphere of `rings` x `segments`.
engine::MeshPtr sphere(float radius, int rings = 8, int segments = 12, const vec4& color = vec4{1});

}  // namespace content::meshes
