#pragma once

namespace desktop::shaders {

// Lit, unlit and see-through meshes, drawn instanced.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Sprites, text (distance-field glyphs) and particles, already in world space.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace desktop::shaders
