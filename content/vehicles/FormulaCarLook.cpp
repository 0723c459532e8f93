/*
 * Builds an open-wheeled car as three separate meshes: the painted body, the trim in its own
 * vertex colours and the lamp. Each method fills a fresh MeshBuilder from the record's sizes and
 * shares nothing with the others but the record and bottom_. The parts fit together because body()
 * and trim() work out the same half length, top and wing span, so a change to one of these
 * formulas must be made in both.
 */
#include "content/vehicles/FormulaCarLook.h"

#include <algorithm>

#include "content/meshes/Loft.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Primitives.h"

namespace content {

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

const vec4 kPainted{1, 1, 1, 1};
const vec4 kCockpit{0.05f, 0.05f, 0.06f, 1};
const vec4 kCarbon{0.1f, 0.1f, 0.11f, 1};
const vec4 kHelmet{0.95f, 0.85f, 0.2f, 1};
const vec4 kVisor{0.05f, 0.06f, 0.1f, 1};

std::vector<vec2> tubOutline(float width, float bottom, float top) {
  const float w = width * 0.5f;
  const float c = std::min(0.08f, (top - bottom) * 0.3f);
  return {{-w, bottom}, {-w, top - c}, {-w + c, top}, {w - c, top}, {w, top - c}, {w, bottom}};
}

}  // namespace

engine::MeshPtr FormulaCarLook::body() const {
  const CarRecord& r = record_;
  const float half = r.bodySize.z * 0.5f;
  // The floor hangs 0.16 below the given bottom but never comes closer to the ground than 0.12.
  const float floor = std::max(0.12f, bottom_ - 0.16f);
  const float top = bottom_ + r.bodySize.y;
  meshes::MeshBuilder b;
  // The tub and the nose, one loft from behind the driver to the tip.
  std::vector<meshes::LoftStation> stations;
  const float tubBack = -half * 0.45f, noseStart = half * 0.5f;
  for (int i = 0; i <= 16; ++i) {
    const float z = tubBack + (half - 0.1f - tubBack) * static_cast<float>(i) / 16.0f;
    const float t = std::clamp((z - noseStart) / (half - 0.1f - noseStart), 0.0f, 1.0f);
    // The two formulas meet at noseStart, so the outline has no step: the width falls from 0.55 at
    // z = 0 to 0.35 there, then to 0.13 at the tip.
    const float width = z < noseStart ? 0.55f - 0.2f * std::clamp(z / noseStart, 0.0f, 1.0f) : 0.35f - 0.22f * t;
    const float height = z < noseStart ? top : top - (top - floor - 0.14f) * t;
    stations.push_back({z, tubOutline(width, floor + 0.04f * t, height)});
  }
  const float cockpitFront = r.cabinOffset + r.cabinSize.z * 0.5f, cockpitBack = r.cabinOffset - r.cabinSize.z * 0.5f;
  meshes::loft(b, stations, [&](std::size_t edge, std::size_t span) {
    // A span is judged by its middle, so the cockpit's ends fall on whole spans of the loft.
    const float z = (stations[span].z + stations[span + 1].z) * 0.5f;
    const bool opening = edge == 3 && z < cockpitFront && z > cockpitBack;
    return opening ? kCockpit : kPainted;
  });
  // Side pods between the wheels, and the air box rising behind the driver.
  const float podLength = r.wheelFront - r.wheelRear - 2 * r.wheelRadius - 0.3f;
  // The pods fill the gap between the tyres less 0.3: wheels at 1.5 and -1.5 with radius 0.35 give
  // a length of 2.
  for (float side : {-1.0f, 1.0f}) {
    b.add(*meshes::taperedBox({0.34f, 0.3f, podLength}, {0.28f, podLength * 0.8f}, -podLength * 0.08f),
          {side * 0.42f, floor + 0.15f, (r.wheelFront + r.wheelRear) * 0.5f - 0.1f});
  }
  // Half the box's height lifts it onto the tub, and the 0.02 sinks its base in so that no gap
  // shows.
  b.add(*meshes::taperedBox({0.5f, 0.32f, 1.3f}, {0.18f, 0.9f}, 0.15f), {0, top + 0.16f - 0.02f, cockpitBack - 0.7f});
  b.add(*meshes::taperedBox({0.5f, 0.26f, 1.1f}, {0.3f, 0.9f}), {0, floor + 0.13f, r.wheelRear + 0.1f});
  // The wings: a wide low plane ahead of the front wheels, a tall one behind the rear.
  const float wingSpan = (r.wheelTrack + r.look.wheelOut) * 2 + r.look.tyreWidth;
  // The span reaches the outer faces of the front tyres.
  meshes::gridBox(b, {0, 0.14f, half - 0.2f}, {wingSpan, 0.04f, 0.42f}, kPainted, 3);
  meshes::gridBox(b, {0, top + 0.42f, -half + 0.25f}, {r.bodySize.x * 0.85f, 0.05f, 0.36f}, kPainted, 2);
  return b.build();
}

engine::MeshPtr FormulaCarLook::trim() const {
  const CarRecord& r = record_;
  const float half = r.bodySize.z * 0.5f;
  const float top = bottom_ + r.bodySize.y;
  meshes::MeshBuilder b;
  const float wingSpan = (r.wheelTrack + r.look.wheelOut) * 2 + r.look.tyreWidth;
  for (float side : {-1.0f, 1.0f}) {
    b.add(*meshes::box({0.03f, 0.16f, 0.5f}, 0, kCarbon), {side * wingSpan * 0.5f, 0.2f, half - 0.2f});
    // The rear wing is 0.85 of the body's width, so 0.43 to each side puts the plates at its tips.
    b.add(*meshes::box({0.03f, 0.5f, 0.42f}, 0, kCarbon), {side * r.bodySize.x * 0.43f, top + 0.22f, -half + 0.25f});
  }
  // The pillar ends at top + 0.41, just inside the wing, whose underside is at top + 0.395.
  b.add(*meshes::box({0.06f, 0.42f, 0.12f}, 0, kCarbon), {0, top + 0.2f, -half + 0.32f});
  // The driver's helmet and the halo over it.
  b.add(*meshes::sphere(0.14f, 8, 12, kHelmet), {0, top + 0.08f, r.cabinOffset - 0.1f});
  b.add(*meshes::box({0.2f, 0.06f, 0.04f}, 0, kVisor), {0, top + 0.1f, r.cabinOffset + 0.02f});
  // The post's upper end and the underside of the halo's plate both lie at top + 0.18.
  b.add(*meshes::box({0.05f, 0.2f, 0.05f}, 0, kCarbon), {0, top + 0.08f, r.cabinOffset + 0.42f});
  b.add(*meshes::box({0.42f, 0.04f, 0.5f}, 0, kCarbon), {0, top + 0.2f, r.cabinOffset + 0.15f});
  return b.build();
}

engine::MeshPtr FormulaCarLook::lamps() const {
  const CarRecord& r = record_;
  meshes::MeshBuilder b;
  // The rain light under the rear wing.
  b.add(*meshes::box({0.16f, 0.08f, 0.04f}, 0, vec4{0.95f, 0.05f, 0.05f, 1}),
        {0, bottom_ + 0.1f, -r.bodySize.z * 0.5f + 0.1f});
  return b.build();
}

}  // namespace content
