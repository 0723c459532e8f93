/*
 * GLSL 3.30 sources, kept as strings and compiled at run time, for two programs: instanced meshes
 * with lighting and fog, and textured quads for sprites and text. Each vertex stage hands its
 * outputs to the fragment stage by name, so a renamed or retyped varying must change in both. The
 * attribute locations and uniform names are likewise a contract with the code that fills the
 * buffers and sets the uniforms.
 */
#include "desktop/Shaders.h"

namespace desktop::shaders {

// Each instance is scaled, then rotated, then moved. Normals are divided by the scale instead of
// multiplied, so that they stay perpendicular on unevenly scaled parts; the 1e-6 floor avoids a
// division by zero. vAlongX is the vertex's place between the mesh's x bounds, from 0 to 1: with
// bounds -2 and 2, x = 1 gives 0.75, which a fill of 0.5 cuts away in the fragment stage.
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

// The w of a light's position picks its kind: 0 is directional, 2 a spot, and other values a point
// light. Its colour's w is the range, with a squared fall-off: at half the range a quarter of the
// light is left. A spot's direction w is the cosine at the cone's edge; with 0.8 the light fades
// in from there and is full at 0.85. uLightCount must not exceed the 16 array entries. Fog comes
// last and also covers unlit meshes.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vReflect;
in float vAlongX;
flat in float vFill;
uniform int uLit;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[16];
uniform vec4 uLightDirection[16];
uniform vec4 uLightColor[16];
uniform vec4 uFog;  // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;

void main() {
  if (vAlongX > vFill + 1e-4) discard;
  vec3 base = vColor.rgb;
  vec3 color = base;
  vec3 toEye = uEye - vWorld;
  float eyeDistance = length(toEye);
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    vec3 v = toEye / max(eyeDistance, 1e-4);
    if (dot(n, v) < 0.0) n = -n;  // thin two-sided parts light from the side seen
    vec3 light = uAmbient;
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l;
      float strength = 1.0;
      if (uLightPosition[i].w == 0.0) {
        l = -uLightDirection[i].xyz;
      } else {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float distance = length(d);
        l = d / max(distance, 1e-4);
        float fall = clamp(1.0 - distance / uLightColor[i].w, 0.0, 1.0);
        strength = fall * fall;
        if (uLightPosition[i].w == 2.0) {
          float cosine = dot(-l, uLightDirection[i].xyz);
          float edge = uLightDirection[i].w;
          strength *= smoothstep(edge, mix(edge, 1.0, 0.25), cosine);
        }
      }
      float diffuse = max(dot(n, l), 0.0);
      light += uLightColor[i].rgb * diffuse * strength;
      vec3 h = normalize(l + v);
      shine += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 40.0) * strength * 0.25 * step(0.0, diffuse);
    }
    color = base * light + shine;
    // Paint reflection: a clear coat that mirrors the sky from above, faintly when seen
    // square on and strongly only at grazing angles, so the paint keeps its colour.
    vec3 r = reflect(-v, n);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 sky = mix(uAmbient * 0.5, uAmbient * 1.6 + vec3(0.1), clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
    color += vReflect * sky * (1.0 + 7.0 * fresnel);
  }
  if (uFog.z > 0.0) {
    float f = clamp((eyeDistance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, vColor.a);
}
)";

// Positions are already in world space, so there is no model matrix. aEdge travels along to choose
// the fragment stage's mode.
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

// An edge above 0 reads the red channel as a distance field with the outline at that value;
// otherwise the texel is simply tinted. With edge 0.5 and width 0.1, alpha rises from 0 at 0.4 to
// 1 at 0.6. Nearly invisible fragments are discarded so that they leave no trace in the depth
// buffer either.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTexture;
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
  } else {
    fragColor = texel * vColor;
  }
  if (fragColor.a <= 0.003) discard;
}
)";

}  // namespace desktop::shaders
