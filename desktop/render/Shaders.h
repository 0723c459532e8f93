#pragma once

namespace desktop::shaders {

// Lit, unlit and see-through meshes, drawn instanced. The fragment shader comes in
// four forms, one program each so that none pays for what it does not light: by the
// suns and ambient alone (days, screens), for anything or for the flat ground (level,
// never a clear coat); with the local lights of each fragment's ground cell too; and
// for the flat ground at night, with all its light read from a bake.
extern const char* const kMeshVertex;
extern const char* const kMeshFragmentSuns;
extern const char* const kMeshFragmentSunsOnGround;
extern const char* const kMeshFragmentLamps;
extern const char* const kMeshFragmentBakedGround;
// The flat ground's light, suns and local lights, baked for a camera into two
// textures at a fraction of the screen's resolution.
extern const char* const kGroundVertex;
extern const char* const kGroundFragment;
// Sprites, text (distance-field glyphs) and particles, already in world space.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace desktop::shaders
