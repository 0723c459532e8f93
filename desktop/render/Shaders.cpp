/*
 * Holds the GLSL sources for meshes, the ground light bake and textured quads. The mesh fragment
 * shader and the bake are joined at start-up from shared pieces, with defines choosing the
 * variant, so both weigh lights by the same code. The bake writes diffuse light and highlight to
 * two encoded textures, which the baked ground variant decodes by screen position instead of
 * looping over lights. Quads use a separate pair that draws either plain images or distance-field
 * glyphs.
 */
#include "desktop/render/Shaders.h"

#include <string>

namespace desktop::shaders {

// Each instance scales, then rotates, then moves the shared mesh. Normals are divided by the
// scale, so they stay perpendicular under uneven scaling; a scale near zero is replaced by 1e-6 to
// avoid dividing by zero. vAlongX runs from 0 to 1 across the mesh's own x bounds for the fill
// cut: with bounds -1 to 1, x = 0 gives 0.5, which a fill of 0.25 discards.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec4 iPositionFill;
layout(location = 6) in vec4 iScale;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iReflect;
uniform mat4 uViewProjection;
uniform vec2 uBoundsX;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vReflect;
out float vAlongX;
flat out float vFill;

// The same formula as the engine's quaternion times vector.
vec3 rotate(vec4 q, vec3 v) {
  vec3 uv = cross(q.xyz, v);
  vec3 uuv = cross(q.xyz, uv);
  return v + (uv * q.w + uuv) * 2.0;
}

void main() {
  vec3 scale = iScale.xyz;
  vWorld = iPositionFill.xyz + rotate(iRotation, scale * aPosition);
  vec3 safeScale = vec3(abs(scale.x) > 1e-6 ? scale.x : 1e-6, abs(scale.y) > 1e-6 ? scale.y : 1e-6, abs(scale.z) > 1e-6 ? scale.z : 1e-6);
  vNormal = rotate(iRotation, aNormal / safeScale);
  vColor = aColor * iColor;
  vReflect = iReflect.rgb;
  float span = uBoundsX.y - uBoundsX.x;
  vAlongX = span > 1e-6 ? (aPosition.x - uBoundsX.x) / span : 0.0;
  vFill = iPositionFill.w;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

namespace {

// The lights as both the mesh and the ground bake weigh them: ambient, suns and, where
// LAMPS is defined, the local lights of the ground cell under vWorld, the point lit.
const char* const kLights = R"(
uniform vec3 uAmbient;
uniform int uSunCount;
// Suns first: direction, colour. Then the local lights: position and 1 / range; the
// spot's axis (0 for a point light) and its cone's scale (0 for a point light); colour
// and the cone's bias (1 for a point light).
uniform vec4 uLightPosition[32];
uniform vec4 uLightDirection[32];
uniform vec4 uLightColor[32];

void addLight(vec3 l, vec3 color, vec3 n, vec3 v, inout vec3 light, inout vec3 shine) {
  float diffuse = max(dot(n, l), 0.0);
  light += color * diffuse;
  // The highlight's power of 40 by squarings: the same curve without a log and an exp.
  float s = max(dot(n, normalize(l + v)), 0.0);
  float s8 = s * s;
  s8 *= s8;
  s8 *= s8;
  float s32 = s8 * s8;
  s32 *= s32;
  shine += color * (s32 * s8 * 0.25);
}

#ifdef LAMPS
// The local lights by ground cell: per cell a texel of two words of 4 slots, a byte
// each, the first lowest: a light's index plus one, 0 ending the list; uLightGrid
// holds the grid's corner (x, z), its cell size and cells across, uLightRows its rows.
uniform highp usampler2D uLightCells;
uniform vec4 uLightGrid;
uniform int uLightRows;
uniform int uLightSlots;  // 8: a bound the compiler cannot unroll keeps the shader small

void addLocalLight(int i, vec3 n, vec3 v, inout vec3 light, inout vec3 shine) {
  vec3 d = uLightPosition[i].xyz - vWorld;
  float squared = max(dot(d, d), 1e-8);
  float inverse = inversesqrt(squared);
  vec3 l = d * inverse;
  float fall = clamp(1.0 - squared * inverse * uLightPosition[i].w, 0.0, 1.0);
  float cone = clamp(dot(-l, uLightDirection[i].xyz) * uLightDirection[i].w + uLightColor[i].w, 0.0, 1.0);
  float strength = fall * fall * cone * cone * (3.0 - 2.0 * cone);
  addLight(l, uLightColor[i].rgb * strength, n, v, light, shine);
}

void addCellLights(vec3 n, vec3 v, inout vec3 light, inout vec3 shine) {
  ivec2 cell = ivec2(floor((vWorld.xz - uLightGrid.xy) / uLightGrid.z));
  if (cell.x >= 0 && cell.y >= 0 && cell.x < int(uLightGrid.w) && cell.y < uLightRows) {
    uvec2 slots = texelFetch(uLightCells, cell, 0).xy;
    uint word = slots.x;
    for (int k = 0; k < uLightSlots; ++k) {
      if (k == 4) word = slots.y;
      uint slot = word & 255u;
      if (slot == 0u) break;
      word >>= 8;
      addLocalLight(int(slot) - 1, n, v, light, shine);
    }
  }
}
#endif

void lightPoint(vec3 n, vec3 v, out vec3 light, out vec3 shine) {
  light = uAmbient;
  shine = vec3(0.0);
  for (int i = 0; i < uSunCount; ++i) addLight(-uLightDirection[i].xyz, uLightColor[i].rgb, n, v, light, shine);
#ifdef LAMPS
  addCellLights(n, v, light, shine);
#endif
}
)";

// The baked light's encoding in eight bits a channel, which a software rasteriser
// filters several times faster than any other format: the colour over its brightest
// channel, and that channel's scale as the square root of an eighth, rounded up so
// that the colour keeps nearly all of its eight bits however dark it is.
const char* const kBakeEncoding = R"(
vec4 encodeLight(vec3 light) {
  light = min(light, vec3(8.0));
  float scale = max(ceil(sqrt(max(max(light.r, light.g), light.b) / 8.0) * 255.0), 1.0) / 255.0;
  return vec4(light / (scale * scale * 8.0), scale);
}
vec3 decodeLight(vec4 texel) { return texel.rgb * (texel.a * texel.a * 8.0); }
)";

const char* const kMeshFragmentHead = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vReflect;
in float vAlongX;
flat in float vFill;
uniform int uLit;
uniform vec3 uEye;
uniform vec4 uFog;  // start, end, on
uniform vec3 uFogColor;
#ifdef BAKED_GROUND
// Flat ground: its light and highlight baked for this camera at a fraction of the
// screen's resolution; uGroundScale turns a fragment's position into the bake's.
uniform sampler2D uGroundLight;
uniform sampler2D uGroundShine;
uniform vec2 uGroundScale;
#endif
out vec4 fragColor;
)";

// The 1e-4 slack keeps the far end of a full mesh from being lost to rounding. Unlit meshes skip
// the lighting but still take fog, which with start 50 and end 150 is half mixed at distance 100.
// The clear coat's factor is 1 seen square on and 8 edge on; where dot(n, v) is 0.5 it is 1 + 7 *
// 0.03125, about 1.22.
const char* const kMeshFragmentMain = R"(
void main() {
  if (vAlongX > vFill + 1e-4) discard;
  vec3 base = vColor.rgb;
  vec3 color = base;
  vec3 toEye = uEye - vWorld;
  float eyeDistance = length(toEye);
  if (uLit != 0) {
    vec3 v = toEye / max(eyeDistance, 1e-4);
#ifdef FLAT_GROUND
    // Level, lit from the side seen, and never a clear coat.
    vec3 n = vec3(0.0, toEye.y < 0.0 ? -1.0 : 1.0, 0.0);
#else
    vec3 n = normalize(vNormal);
    if (dot(n, v) < 0.0) n = -n;  // thin two-sided parts light from the side seen
#endif
#ifdef BAKED_GROUND
    vec2 at = gl_FragCoord.xy * uGroundScale;
    vec3 light = decodeLight(texture(uGroundLight, at));
    vec3 shine = decodeLight(texture(uGroundShine, at));
#else
    vec3 light, shine;
    lightPoint(n, v, light, shine);
#endif
    color = base * light + shine;
#ifndef FLAT_GROUND
    // Paint reflection: a clear coat that mirrors the sky from above, faintly when seen
    // square on and strongly only at grazing angles, so the paint keeps its colour.
    vec3 r = reflect(-v, n);
    float grazing = 1.0 - max(dot(n, v), 0.0);
    float grazing2 = grazing * grazing;
    float fresnel = grazing2 * grazing2 * grazing;
    vec3 sky = mix(uAmbient * 0.5, uAmbient * 1.6 + vec3(0.1), clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
    color += vReflect * sky * (1.0 + 7.0 * fresnel);
#endif
  }
  if (uFog.z > 0.0) {
    float f = clamp((eyeDistance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, vColor.a);
}
)";

// The bake: each texel lights the point of the ground at height 0 seen through the
// middle of its patch of screen, as the mesh shader would light it there.
const char* const kGroundFragmentHead = R"(
uniform vec3 uEye;
// The view ray through the screen's middle, and its change across to the right edge
// and up to the top; the screen position of a texel's middle is its gl_FragCoord
// times uNdcPerTexel, minus 1.
uniform vec3 uRayMiddle;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
uniform vec2 uNdcPerTexel;
layout(location = 0) out vec4 groundLight;
layout(location = 1) out vec4 groundShine;
vec3 vWorld;
)";

// With the eye at height 10 and a ray falling 40, t is 0.25; one falling only 5 would give 2 and
// is held to 1, the far plane. The normal must follow the same side rule as FLAT_GROUND in the
// mesh shader, or baked and direct light would differ.
const char* const kGroundFragmentMain = R"(
void main() {
  vec2 ndc = gl_FragCoord.xy * uNdcPerTexel - 1.0;
  vec3 ray = uRayMiddle + ndc.x * uRayRight + ndc.y * uRayUp;  // from the eye to the far plane
  // Where the ray meets the ground; a ray that never does (over the horizon) takes the
  // far plane's point below it, so the texels there stay close to their neighbours.
  float t = ray.y * uEye.y < 0.0 ? min(-uEye.y / ray.y, 1.0) : 1.0;
  vWorld = vec3(uEye.x + ray.x * t, 0.0, uEye.z + ray.z * t);
  vec3 n = vec3(0.0, uEye.y < 0.0 ? -1.0 : 1.0, 0.0);
  vec3 light, shine;
  lightPoint(n, normalize(uEye - vWorld), light, shine);
  groundLight = encodeLight(light);
  groundShine = encodeLight(shine);
}
)";

// Must stay above the strings built from it: globals in one source file are initialised in order
// of definition.
const std::string kVersion = "#version 330 core\n";
// The order matters: #version must come first, the defines before the #ifdefs that test them, and
// the head before kLights, whose lamp code reads vWorld. The main part uses functions from both
// shared pieces.
std::string meshFragment(const char* defines) {
  return kVersion + defines + kMeshFragmentHead + kLights + kBakeEncoding + kMeshFragmentMain;
}

const std::string kSuns = meshFragment("");
const std::string kSunsOnGround = meshFragment("#define FLAT_GROUND\n");
// Adds the lamps of the fragment's grid cell to the suns. Strength falls with the square of 1 -
// distance / range, so a lamp of range 10 gives a quarter at distance 5. A point light's zero cone
// scale and bias of 1 make its cone factor 1.
const std::string kLamps = meshFragment("#define LAMPS\n");
// The baked textures already hold ambient, suns and lamps, so this variant needs no LAMPS.
const std::string kBakedGround = meshFragment("#define FLAT_GROUND\n#define BAKED_GROUND\n");
// Encoding example: a brightest channel of 2 gives sqrt(2 / 8) * 255 = 127.5, rounded up to 128,
// so the stored colour peaks near 0.992 and never passes 1. Black keeps a scale of 1 / 255, which
// avoids a division by zero; light above 8 is clipped.
const std::string kGroundBake =
    kVersion + "#define LAMPS\n" + kGroundFragmentHead + kLights + kBakeEncoding + kGroundFragmentMain;

}  // namespace

// These pointers borrow the strings' buffers, so the strings must stay unchanged, and other
// globals' initialisers must not rely on them being set yet.
const char* const kMeshFragmentSuns = kSuns.c_str();
const char* const kMeshFragmentSunsOnGround = kSunsOnGround.c_str();
const char* const kMeshFragmentLamps = kLamps.c_str();
const char* const kMeshFragmentBakedGround = kBakedGround.c_str();

// One triangle over the whole target.
const char* const kGroundVertex = R"(#version 330 core
void main() {
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

const char* const kGroundFragment = kGroundBake.c_str();

// There is no model matrix: corners arrive already placed in the space uViewProjection takes.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vEdge = aEdge;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTexture;
uniform float uOutline;  // how far out a dark rim reaches round glyphs, in distance; 0: none
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  if (vEdge > 0.0) {
    // Distance field: the width of the soft edge follows the on-screen size, so a
    // glyph stays sharp from tiny to huge.
    float distance = texel.r;
    float width = max(fwidth(distance) * 0.75, 1e-4);
    float alpha = smoothstep(vEdge - width, vEdge + width, distance);
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
    if (uOutline > 0.0) {
      // A dark rim keeps light text readable on a light sky.
      float rim = smoothstep(vEdge - uOutline - width, vEdge - uOutline + width, distance);
      fragColor = vec4(vColor.rgb * alpha, vColor.a * max(alpha, 0.75 * rim));
    }
  } else {
    fragColor = texel * vColor;
  }
  if (fragColor.a <= 0.003) discard;
}
)";

}  // namespace desktop::shaders
