/*
 * Generates the basic solids and flat sheets that models are put together from, with sizes centred
 * on the origin. Round shapes are made of bands and discs about the x axis; cylinder() and cone()
 * then turn the result upright, while wheel() keeps x as its axle. Boxes are made of flat quads
 * with corners of their own, whereas curved surfaces share vertices between neighbours to shade
 * smoothly. The order of corners is free as long as it goes round the face, because MeshBuilder
 * fixes the winding from the normals.
 */
#include "content/meshes/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::meshes {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Eight corners: index bits x (1), y (2), z (4) pick the high side.
using Corners = std::array<vec3, 8>;

// Works for convex shapes: a face's normal is flipped when it points towards the mean of the
// corners. Each row of `faces` must go round its face, not across it.
void hexahedron(MeshBuilder& b, const Corners& c, const vec4& color) {
  const vec3 centre = [&] {
    vec3 sum{0};
    for (const vec3& p : c) sum += p;
    return sum / 8.0f;
  }();
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : faces) {
    const vec3 &p0 = c[f[0]], &p1 = c[f[1]], &p2 = c[f[2]], &p3 = c[f[3]];
    // The cross product of the diagonals still gives a direction when one edge of the face has
    // shrunk to a point, as on the sides of a pyramid.
    vec3 normal = glm::cross(p2 - p0, p3 - p1);
    const vec3 faceCentre = (p0 + p1 + p2 + p3) * 0.25f;
    if (glm::dot(normal, faceCentre - centre) < 0) normal = -normal;
    b.quad(p0, p1, p2, p3, normal, color);
  }
}

// Points of a circle of `radius` about local x at position x, angle 0 pointing up.
vec3 ringPoint(float x, float radius, float angle) { return {x, radius * std::cos(angle), radius * std::sin(angle)}; }

// A band between two rings about x: (x0, r0) to (x1, r1), normals from the profile.
void band(MeshBuilder& b, int segments, float x0, float r0, float x1, float r1, const vec4& color,
          bool facesIn = false) {
  // The normal is the profile line turned by 90 degrees. For a cone of radius 1 and height 2 the
  // line is (2, -1), so the normal is (1, 2) over its length: mostly outward, tilted towards the
  // tip.
  const vec2 along{x1 - x0, r1 - r0};
  vec2 profileNormal = glm::length(along) > 0 ? glm::normalize(vec2{-along.y, along.x}) : vec2{0, 1};
  if (profileNormal.y < 0) profileNormal = -profileNormal;  // away from the axis
  if (facesIn) profileNormal = -profileNormal;
  std::vector<std::uint32_t> first, second;
  // The last point repeats the first at a full turn, so the loop below can use s + 1 without
  // wrapping round.
  for (int s = 0; s <= segments; ++s) {
    const float angle = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
    const vec3 radial{0, std::cos(angle), std::sin(angle)};
    const vec3 normal = vec3{profileNormal.x, 0, 0} + radial * profileNormal.y;
    first.push_back(b.vertex(ringPoint(x0, r0, angle), normal, color));
    second.push_back(b.vertex(ringPoint(x1, r1, angle), normal, color));
  }
  for (int s = 0; s < segments; ++s) {
    b.indexed(first[s], second[s], second[s + 1]);
    b.indexed(first[s], second[s + 1], first[s + 1]);
  }
}

// A flat disc about x at position x, facing +x or -x.
void disc(MeshBuilder& b, int segments, float x, float radius, float facing, const vec4& color) {
  // The disc has its own vertices with the axis as normal; sharing those of a band would smear the
  // light across the hard edge.
  const std::uint32_t centre = b.vertex({x, 0, 0}, {facing, 0, 0}, color);
  std::vector<std::uint32_t> ring;
  for (int s = 0; s <= segments; ++s)
    ring.push_back(b.vertex(ringPoint(x, radius, kTwoPi * s / segments), {facing, 0, 0}, color));
  for (int s = 0; s < segments; ++s) b.indexed(centre, ring[s], ring[s + 1]);
}

engine::quat xToY() { return engine::angleAxis(90.0f, {0, 0, 1}); }  // turns local x onto y

}  // namespace

engine::MeshPtr box(const vec3& size, float bevel, const vec4& color) {
  MeshBuilder b;
  const vec3 h = size * 0.5f;
  // At most a third of the smallest side is cut. With size (2, 1, 4) and bevel 0.5 the cut is
  // 0.333, which leaves a flat strip of 0.333 on the shortest side.
  const float cut = std::clamp(bevel, 0.0f, std::min({size.x, size.y, size.z}) / 3.0f);
  if (cut <= 0) {
    Corners c;
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    hexahedron(b, c, color);
    return b.build();
  }
  // Each face is inset by the cut; each edge gets a chamfer strip, each corner a triangle.
  const vec3 in = h - vec3{cut};
  for (int axis = 0; axis < 3; ++axis) {
    // u and v are the two axes after `axis` in cyclic order, so one loop body serves all three
    // directions.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      vec3 normal{0};
      normal[axis] = side;
      vec3 p[4];
      // These signs walk round the face: low low, high low, high high, low high.
      const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        p[k][axis] = side * h[axis];
        p[k][u] = us[k] * in[u];
        p[k][v] = vs[k] * in[v];
      }
      b.quad(p[0], p[1], p[2], p[3], normal, color);
    }
  }
  // Edge strips run along `axis` between the faces of the two other axes.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float su : {-1.0f, 1.0f}) {
      for (float sv : {-1.0f, 1.0f}) {
        vec3 p[4];
        for (int k = 0; k < 4; ++k) {
          // Corners 0 and 3 lie on the face across u, 1 and 2 on the face across v; 0 and 1 are at
          // the low end, 2 and 3 at the high end. That order goes round the strip.
          const float along = k < 2 ? -in[axis] : in[axis];
          const bool onU = (k == 0 || k == 3);
          p[k][axis] = along;
          p[k][u] = su * (onU ? h[u] : in[u]);
          p[k][v] = sv * (onU ? in[v] : h[v]);
        }
        vec3 normal{0};
        normal[u] = su;
        normal[v] = sv;
        b.quad(p[0], p[1], p[2], p[3], normal, color);
      }
    }
  }
  // Each triangle joins the corners of the three inset faces that meet there, closing the hole
  // between three edge strips.
  for (int i = 0; i < 8; ++i) {
    const vec3 s{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    b.triangle({s.x * h.x, s.y * in.y, s.z * in.z}, {s.x * in.x, s.y * h.y, s.z * in.z},
               {s.x * in.x, s.y * in.y, s.z * h.z}, s, color);
  }
  return b.build();
}

// topSize.y is the top's extent along z, and topShift slides the top along z. With size.z 4,
// topSize.y 2 and topShift 0.5, the bottom runs from -2 to 2 and the top from -0.5 to 1.5.
engine::MeshPtr taperedBox(const vec3& size, const vec2& topSize, float topShift, const vec4& color) {
  MeshBuilder b;
  const vec3 h = size * 0.5f;
  Corners c;
  for (int i = 0; i < 8; ++i) {
    const bool top = i & 2;
    const float hx = top ? topSize.x * 0.5f : h.x;
    const float hz = top ? topSize.y * 0.5f : h.z;
    c[i] = {i & 1 ? hx : -hx, top ? h.y : -h.y, (i & 4 ? hz : -hz) + (top ? topShift : 0.0f)};
  }
  hexahedron(b, c, color);
  return b.build();
}

engine::MeshPtr cylinder(float radius, float height, int segments, const vec4& color) {
  segments = std::max(segments, 3);
  MeshBuilder ring;
  const float h = height * 0.5f;
  band(ring, segments, -h, radius, h, radius, color);
  disc(ring, segments, h, radius, 1, color);
  disc(ring, segments, -h, radius, -1, color);
  MeshBuilder b;
  // The shape was built about x; merging it through add() turns positions and normals together.
  b.add(ring.mesh(), vec3{0}, xToY());
  return b.build();
}

engine::MeshPtr cone(float radius, float height, int segments, const vec4& color) {
  segments = std::max(segments, 3);
  MeshBuilder shape;
  const float h = height * 0.5f;
  // The second radius of 0 is the tip, so only the base needs a disc. It lies at +x and so points
  // up after the turn.
  band(shape, segments, -h, radius, h, 0.0f, color);
  disc(shape, segments, -h, radius, -1, color);
  MeshBuilder b;
  b.add(shape.mesh(), vec3{0}, xToY());
  return b.build();
}

engine::MeshPtr wheel(float radius, float width, int segments, const vec4& tyre, const vec4& rim) {
  segments = std::max(segments, 8);
  MeshBuilder b;
  const float w = width * 0.5f;
  // The width limit keeps the tread at least half as wide as the wheel; the radius limit keeps the
  // sidewall's outer edge at 0.85 of the radius or more, outside the rim at 0.62. Radius 0.35 and
  // width 0.2 give min(0.05, 0.0525) = 0.05.
  const float shoulder = std::min(width * 0.25f, radius * 0.15f);
  const float rimRadius = radius * 0.62f;
  const float inset = width * 0.12f;
  // Tread and rounded shoulders.
  band(b, segments, -w + shoulder, radius, w - shoulder, radius, tyre);
  band(b, segments, w - shoulder, radius, w, radius - shoulder, tyre);
  band(b, segments, -w, radius - shoulder, -w + shoulder, radius, tyre);
  for (float side : {-1.0f, 1.0f}) {
    // Sidewall ring, the lip of the rim, the rim's face set in.
    const float face = side * (w - inset);
    // Sidewall vertices are separate from the shoulder's, although they lie in the same places,
    // because their normals point straight along the axle.
    std::vector<std::uint32_t> outer, inner;
    for (int s = 0; s <= segments; ++s) {
      const float angle = kTwoPi * s / segments;
      outer.push_back(b.vertex(ringPoint(side * w, radius - shoulder, angle), {side, 0, 0}, tyre));
      inner.push_back(b.vertex(ringPoint(side * w, rimRadius, angle), {side, 0, 0}, tyre));
    }
    for (int s = 0; s < segments; ++s) {
      b.indexed(outer[s], inner[s], inner[s + 1]);
      b.indexed(outer[s], inner[s + 1], outer[s + 1]);
    }
    // The lip is seen from the axle's side, so its normals face inward.
    band(b, segments, side * w, rimRadius, face, rimRadius, rim * 0.8f, true);
    disc(b, segments, face, rimRadius, side, rim * 0.55f);
    // Five spokes and a hub, standing out of the dark rim face.
    const float spokeOut = side * (w - inset * 0.4f);
    // With width 0.2 the rim face is at 0.076, the spokes at 0.0904 and the sidewall at 0.1, so
    // the spokes stand clear of the face but stay within the lip.
    for (int k = 0; k < 5; ++k) {
      const float angle = kTwoPi * k / 5;
      const float spread = 0.22f;
      const vec3 a = ringPoint(spokeOut, radius * 0.12f, angle - spread),
                 c = ringPoint(spokeOut, radius * 0.12f, angle + spread);
      // The angle narrows towards the rim, yet the spoke widens, from about 0.05 of the wheel's
      // radius to about 0.09, as the rim end is much farther out.
      const vec3 d = ringPoint(spokeOut, rimRadius * 0.97f, angle - spread * 0.35f);
      const vec3 e = ringPoint(spokeOut, rimRadius * 0.97f, angle + spread * 0.35f);
      b.quad(a, d, e, c, {side, 0, 0}, rim);
    }
    // The hub covers the spokes' inner ends, 0.16 against 0.12 of the radius, and stands 0.001
    // further out so that the two do not flicker in one plane.
    disc(b, 10, spokeOut + side * 0.001f, radius * 0.16f, side, rim);
  }
  return b.build();
}

engine::MeshPtr quad(const vec2& size, const vec4& color) {
  MeshBuilder b;
  const vec2 h = size * 0.5f;
  // The sheet stands in the xy plane and faces -z, with uv (0, 0) at its lower left corner.
  b.quad({-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, -1}, color);
  return b.build();
}

engine::MeshPtr plane(const vec2& size, int divisions, const vec4& color) {
  // The vertex count grows with the square: 256 divisions already make 257 * 257 = 66049 vertices.
  divisions = std::clamp(divisions, 1, 256);
  MeshBuilder b;
  const vec2 h = size * 0.5f;
  std::vector<std::uint32_t> grid;
  for (int j = 0; j <= divisions; ++j) {
    for (int i = 0; i <= divisions; ++i) {
      const float u = static_cast<float>(i) / divisions, v = static_cast<float>(j) / divisions;
      // size.y runs along z here. The uv spans 0 to 1 over the whole sheet, not over each cell.
      grid.push_back(b.vertex({-h.x + size.x * u, 0, -h.y + size.y * v}, {0, 1, 0}, color, {u, v}));
    }
  }
  // A row holds one vertex more than it has cells: 2 divisions give 3 per row, 9 vertices and 8
  // triangles.
  const int row = divisions + 1;
  for (int j = 0; j < divisions; ++j) {
    for (int i = 0; i < divisions; ++i) {
      const std::uint32_t a = grid[j * row + i], c = grid[j * row + i + 1], d = grid[(j + 1) * row + i],
                          e = grid[(j + 1) * row + i + 1];
      b.indexed(a, c, e);
      b.indexed(a, e, d);
    }
  }
  return b.build();
}

engine::MeshPtr sphere(float radius, int rings, int segments, const vec4& color) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  MeshBuilder b;
  std::vector<std::uint32_t> grid;
  for (int r = 0; r <= rings; ++r) {
    // Multiplying before dividing keeps this in floats; r / rings alone would be an integer
    // division. The angle runs from the top pole at 0 to the bottom pole at pi.
    const float polar = glm::pi<float>() * r / rings;
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = kTwoPi * s / segments;
      const vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      grid.push_back(b.vertex(n * radius, n, color));
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = grid[r * row + s], c = grid[r * row + s + 1], d = grid[(r + 1) * row + s],
                          e = grid[(r + 1) * row + s + 1];
      // In the first ring a and c are both the top pole, in the last d and e are both the bottom
      // one, so the triangle that would have no area is left out. 2 rings of 3 segments make 6
      // triangles.
      if (r > 0) b.indexed(a, c, e);
      if (r < rings - 1) b.indexed(a, e, d);
    }
  }
  return b.build();
}

// Appends to the caller's builder instead of returning a mesh. The same number of divisions
// applies along every axis, so cells stretch with the box; 4 divisions give 6 * 16 = 96 quads and
// 384 vertices.
void gridBox(MeshBuilder& b, const vec3& centre, const vec3& size, const vec4& color, int divisions) {
  divisions = std::max(divisions, 1);
  const vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      vec3 normal{0};
      normal[axis] = side;
      // Takes grid steps along u and v, from 0 to `divisions`. Neighbouring cells ask for the same
      // steps and so get the same positions, which leaves no cracks although they share no
      // vertices.
      auto corner = [&](int a, int c) {
        vec3 p{0};
        p[axis] = side * h[axis];
        p[u] = -h[u] + size[u] * static_cast<float>(a) / static_cast<float>(divisions);
        p[v] = -h[v] + size[v] * static_cast<float>(c) / static_cast<float>(divisions);
        return centre + p;
      };
      for (int i = 0; i < divisions; ++i) {
        for (int j = 0; j < divisions; ++j) {
          b.quad(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1), normal, color);
        }
      }
    }
  }
}

}  // namespace content::meshes
