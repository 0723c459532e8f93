#pragma once

namespace desktop::shaders {

// Lit, unlit and see-through meshes, drawn instanced.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The local lights on the flat ground, baked per camera into two textures.
extern const char* const kGroundVertex;
extern const char* const kGroundFragment;
// Sprites, text (distance-field glyphs) and particles, already in world space.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace desktop::shaders
