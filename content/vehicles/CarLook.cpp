/*
 * Builds the meshes of a player's car from its CarRecord: body, trim, decals, lamps, shadow and
 * wheels. waistAt and widthAt give the lower body's height and width at any z. BodyShape lofts its
 * cross sections from them, and bumpers, mirrors, stripes and lamps ask the same two functions, so
 * the parts stay on the surface when the record changes. A formula car takes another path:
 * FormulaCarLook makes its body, trim and lamps, and its decals are an empty mesh. The methods
 * store nothing, so they can be called in any order.
 */
#include "content/vehicles/CarLook.h"

#include <algorithm>
#include <cmath>

#include "content/meshes/Loft.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Primitives.h"
#include "content/vehicles/FormulaCarLook.h"

namespace content {

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;
using meshes::LoftStation;

// White, so painted areas carry no colour of their own in the mesh.
const vec4 kPainted{1, 1, 1, 1};
const vec4 kShadedPaint{0.35f, 0.35f, 0.37f, 1};  // a two-tone car's lower sides
const vec4 kWheelWell{0.05f, 0.05f, 0.05f, 1};
const vec4 kGlass{0.1f, 0.12f, 0.16f, 1};
const vec4 kGrille{0.04f, 0.04f, 0.05f, 1};
const vec4 kChrome{0.78f, 0.8f, 0.84f, 1};
const vec4 kHeadLamp{1, 0.97f, 0.85f, 1};
const vec4 kTailLamp{0.9f, 0.04f, 0.04f, 1};
constexpr float kStationStep = 0.2f;  // metres between body stations
constexpr float kPipeLength = 0.2f;
// The outlines' edge numbers depend on this count, and it must stay odd so that one point falls on
// the centre line, where decals() reads the roof's height.
constexpr int kTopPoints = 7;  // across the bonnet, roof and boot

// Eases from 0 to 1 with no slope at either end, and holds 0 or 1 outside that range. For example,
// 0.25 gives 0.156 and 0.5 gives 0.5.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Stations from `from` to `to` about `step` apart, both ends included.
std::vector<float> stationsAlong(float from, float to, float step) {
  // Rounding up means the spacing shrinks to fit and does not exceed the step: a length of 4.3 at
  // step 0.2 gives 23 stations, 0.195 apart. The minimum of 2 keeps the division by count - 1
  // valid when the length is zero or negative.
  const int count = std::max(2, static_cast<int>(std::ceil((to - from) / step)) + 1);
  std::vector<float> z;
  for (int i = 0; i < count; ++i)
    z.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1));
  return z;
}

// The cabin's lengthwise shape: where the roof starts and ends and where the glass meets
// the lower body at each end.
struct CabinProfile {
  float front, roofFront, roofBack, back;
};

CabinProfile cabinProfile(const CarRecord& r) {
  const float half = r.bodySize.z * 0.5f;
  const float length = r.cabinSize.z;
  CabinProfile p;
  // Both ends of the cabin are held 0.3 inside the body's ends, which also keeps waistAt's
  // divisors above zero.
  p.front = std::min(r.cabinOffset + length * 0.5f, half - 0.3f);
  p.back = std::max(r.cabinOffset - length * 0.5f, -half + 0.3f);
  p.roofFront = p.front - r.look.rake * length;
  // Past a half, rearSlope no longer shortens the roof but moves the foot of the glass instead.
  // With half = 2.2 and back = -1.2, a slope of 0.75 moves back to -1.525, and a slope of 1 moves
  // it to -1.85, which is 0.35 short of the tail.
  p.roofBack = p.back + std::min(r.look.rearSlope, 0.5f) * length;
  // A fastback's glass runs on over the boot towards the tail.
  if (r.look.rearSlope > 0.5f) p.back -= (r.look.rearSlope - 0.5f) * 2 * (p.back + half - 0.35f);
  // Large shares can make the two roof ends cross. In a cabin 1.5 long, a rake of 0.8 puts
  // roofFront 0.3 ahead of the back while a slope of 0.5 puts roofBack 0.75 ahead of it. roofFront
  // then moves to 0.95, leaving a roof 0.2 long.
  p.roofFront = std::max(p.roofFront, p.roofBack + 0.2f);
  return p;
}

// Turns the record into cross sections and lofts them. It keeps references to the record and the
// CarLook, so it must not outlive either; the callers here make one on the stack for a single
// mesh.
class BodyShape {
 public:
  BodyShape(const CarRecord& r, const CarLook& look)
      : r_(r), look_(look), cabin_(cabinProfile(r)), bottom_(look.bodyBottom()), waist_(bottom_ + r.bodySize.y) {}

  void lowerBody(meshes::MeshBuilder& b) const {
    const float half = r_.bodySize.z * 0.5f;
    std::vector<LoftStation> stations;
    std::vector<float> zs = stationsAlong(-half, half, kStationStep);
    for (float z : zs) stations.push_back({z, hullOutline(z)});
    // Edges 0 and 11 are the lower sides: dark over the wheels, shaded on a two-tone car.
    const std::size_t lowerLeft = 0, lowerRight = 11;
    // The hull outline has 3 + 7 + 3 = 13 points and edge i runs from point i to i + 1, so the
    // lower right side, between points 11 and 12, is edge 11. Changing kTopPoints or the number of
    // side points moves that edge.
    meshes::loft(b, stations, [&](std::size_t edge, std::size_t span) {
      if (edge != lowerLeft && edge != lowerRight) return kPainted;
      // A span has one colour, picked at its middle, so the dark patch ends at a station and not
      // exactly at the wheel: a radius of 0.35 asks for 0.3675 to each side of the axle.
      const float z = (zs[span] + zs[span + 1]) * 0.5f;
      for (float axle : {r_.wheelFront, r_.wheelRear}) {
        if (std::fabs(z - axle) < r_.wheelRadius * 1.05f) return kWheelWell;
      }
      return r_.look.twoTone ? kShadedPaint : kPainted;
    });
  }

  void cabin(meshes::MeshBuilder& b) const {
    if (r_.cabinSize.y <= 0) return;
    std::vector<LoftStation> stations;
    // Spans are at most 0.15 long, while the pillar test below accepts middles within a window
    // 0.16 wide, so at least one span falls inside it. A coarser step could lose the pillar.
    std::vector<float> zs = stationsAlong(cabin_.back, cabin_.front, kStationStep * 0.75f);
    for (float z : zs) stations.push_back({z, cabinOutline(z)});
    const float pillar = (cabin_.roofFront + cabin_.roofBack) * 0.5f;
    // Points 0 and 8 are the belt and 1 to 7 the roof. Edge 0 therefore climbs the left side,
    // edges 1 to 6 cross the top, edge 7 comes down the right and edge 8 closes the floor.
    const std::size_t sideLeft = 0, sideRight = kTopPoints;  // belt to roof edge
    meshes::loft(b, stations, [&](std::size_t edge, std::size_t span) {
      const float z = (zs[span] + zs[span + 1]) * 0.5f;
      if (edge == sideLeft || edge == sideRight) {
        const bool bPillar = std::fabs(z - pillar) < 0.08f && cabin_.roofFront - cabin_.roofBack > 1.0f;
        // With a cabin from -1 to 1, a sideGlass of 0.3 leaves windows only ahead of z = 0.4. At 1
        // the limit is the cabin's back, so no span becomes a panel.
        const bool panel = z < cabin_.front - r_.look.sideGlass * (cabin_.front - cabin_.back);
        return bPillar || panel ? kPainted : kGlass;
      }
      if (edge > kTopPoints) return kPainted;  // the hidden floor
      // The top edges ahead of the roof are the windscreen and those behind it the rear window.
      return z > cabin_.roofFront || z < cabin_.roofBack ? kGlass : kPainted;
    });
  }

  // Adds only the parts that wear the car's paint. The wing's posts, the blade, the rack and the
  // bed belong to trim().
  void spoiler(meshes::MeshBuilder& b) const {
    const float half = r_.bodySize.z * 0.5f;
    const float tail = look_.waistAt(-half + 0.2f);
    const float w = r_.bodySize.x;
    switch (r_.look.spoiler) {
      case CarSpoiler::Lip:
        b.add(*meshes::taperedBox({w * 0.88f, 0.06f, 0.26f}, {w * 0.86f, 0.12f}, -0.07f),
              {0, tail + 0.03f, -half + 0.15f});
        break;
      case CarSpoiler::Wing: {
        // trim() repeats this formula for the posts under the wing, so the two must change
        // together.
        const float height = 0.3f + 0.15f * r_.look.noseDrop;
        const engine::quat tilt = engine::angleAxis(-8.0f, engine::kRight);
        meshes::gridBox(b, {0, tail + height, -half + 0.3f}, {w * 0.94f, 0.05f, 0.42f}, kPainted, 2);
        for (float side : {-1.0f, 1.0f}) {
          b.add(*meshes::box({0.03f, 0.18f, 0.46f}), {side * w * 0.47f, tail + height - 0.04f, -half + 0.3f}, tilt);
        }
        break;
      }
      default: break;
    }
  }

  // Runs from the bottom left up, across the top and down to the bottom right. The number of
  // points is the same at every z, so that point k of one station corresponds to point k of the
  // next.
  std::vector<vec2> hullOutline(float z) const {
    const float w = look_.widthAt(z) * 0.5f;
    const float top = look_.waistAt(z);
    const float chamfer = std::min(0.12f, r_.bodySize.y * 0.3f);
    const float half = r_.bodySize.z * 0.5f;
    // The underside tucks up by 0.05 at the nose and tail and is level again 0.3 further in.
    const float bottom = bottom_ + 0.05f * (1 - smooth((half - std::fabs(z)) / 0.3f));
    // A low nose can bring top - chamfer under the bottom edge; the minimum keeps the sides from
    // turning over.
    const float shoulder = std::max(bottom + 0.02f, top - chamfer);
    std::vector<vec2> out{{-w, bottom}, {-w, (bottom + shoulder) * 0.5f}, {-w, shoulder}};
    for (int k = 0; k < kTopPoints; ++k) {
      const float x = -w + chamfer + (2 * w - 2 * chamfer) * static_cast<float>(k) / (kTopPoints - 1);
      // Highest on the centre line, 0.025 above the waist. decals() adds the same 0.025 to lay its
      // stripes on this top.
      const float crown = 0.025f * (1 - (x / w) * (x / w));
      out.push_back({x, top + crown});
    }
    out.insert(out.end(), {{w, shoulder}, {w, (bottom + shoulder) * 0.5f}, {w, bottom}});
    return out;
  }

  // The glasshouse at z: from the lower body's top to the roof, narrowing upwards.
  std::vector<vec2> cabinOutline(float z) const {
    // Starts 0.02 below the waist, so the cabin sinks into the lower body instead of meeting it
    // edge to edge.
    const float base = look_.waistAt(z) - 0.02f;
    const float roof = look_.roofHeight();
    float height = roof;
    // The windscreen is a straight slope: base height at the cabin's front, full height at
    // roofFront and half way between them in the middle. The rear window below mirrors this.
    if (z > cabin_.roofFront) height = base + (roof - base) * (cabin_.front - z) / (cabin_.front - cabin_.roofFront);
    if (z < cabin_.roofBack) height = base + (roof - base) * (z - cabin_.back) / (cabin_.roofBack - cabin_.back);
    height = std::max(height, base);
    // Limited to 0.03 inside the lower body on each side, so the cabin does not overhang where the
    // body narrows.
    const float belt = std::min(r_.cabinSize.x, look_.widthAt(z) - 0.06f) * 0.5f;
    const float top = belt * r_.look.roofWidth;
    std::vector<vec2> out{{-belt, base}};
    for (int k = 0; k < kTopPoints; ++k) {
      const float x = -top + 2 * top * static_cast<float>(k) / (kTopPoints - 1);
      out.push_back({x, height + 0.02f * (1 - (x / top) * (x / top))});
    }
    out.push_back({belt, base});
    return out;
  }

  // Places everything from the level waist_, which works because waistAt leaves out the tail's
  // fall for a car with a bed.
  void bed(meshes::MeshBuilder& trim) const {
    const float half = r_.bodySize.z * 0.5f;
    const float front = cabin_.back - 0.05f, back = -half + 0.08f;
    const float w = r_.bodySize.x;
    meshes::gridBox(trim, {0, waist_ + 0.004f, (front + back) * 0.5f}, {w - 0.2f, 0.01f, front - back},
                    r_.trimColour * 0.6f, 2);
    for (float side : {-1.0f, 1.0f}) {
      trim.add(*meshes::box({0.08f, 0.14f, front - back}, 0.02f, r_.trimColour),
               {side * (w * 0.5f - 0.04f), waist_ + 0.07f, (front + back) * 0.5f});
    }
    trim.add(*meshes::box({w, 0.14f, 0.08f}, 0.02f, r_.trimColour), {0, waist_ + 0.07f, back});
  }

 private:
  const CarRecord& r_;
  const CarLook& look_;
  CabinProfile cabin_;
  // bottom_ must stay declared before waist_, whose initialiser reads it.
  float bottom_, waist_;
};

}  // namespace

float CarLook::bodyBottom() const { return record_.wheelHeight + 0.02f; }

float CarLook::roofHeight() const { return bodyBottom() + record_.bodySize.y + record_.cabinSize.y; }

float CarLook::waistAt(float z) const {
  const CarRecord& r = record_;
  const float half = r.bodySize.z * 0.5f;
  const float waist = bodyBottom() + r.bodySize.y;
  const CabinProfile cabin = cabinProfile(r);
  const float windscreen = std::min(cabin.front, r.cabinOffset + r.cabinSize.z * 0.5f);
  // Uses the cabin's own length and not cabin.back, which a fastback moves towards the tail, so
  // the slope of the glass does not change where the boot begins to fall.
  const float rear = std::max(r.cabinOffset - r.cabinSize.z * 0.5f, -half + 0.3f);
  // The bonnet falls away to the nose and the boot to the tail, faster near the end.
  if (z > windscreen)
    return waist - r.look.noseDrop * r.bodySize.y * std::pow((z - windscreen) / (half - windscreen), 1.4f);
  if (z < rear && r.look.spoiler != CarSpoiler::Bed) {
    return waist - r.look.tailDrop * r.bodySize.y * std::pow((rear - z) / (rear + half), 1.4f);
  }
  return waist;
}

float CarLook::widthAt(float z) const {
  const CarRecord& r = record_;
  const float half = r.bodySize.z * 0.5f;
  // At the very ends the width is 0.86 of the full one, and 0.4 further in it is whole. A car 1.9
  // wide with a noseDrop of 0.5 is 1.9 * 0.86 * 0.94, about 1.54, wide at the nose.
  const float fromEnd = half - std::fabs(z);
  // Rounded corners seen from above; a low nose also narrows like a wedge.
  const float corner = 0.86f + 0.14f * smooth(fromEnd / 0.4f);
  const float wedge = z > 0 ? 1 - 0.12f * r.look.noseDrop * smooth(z / half) : 1;
  return r.bodySize.x * corner * wedge;
}

engine::MeshPtr CarLook::body() const {
  if (record_.look.formula) return FormulaCarLook(record_, bodyBottom()).body();
  meshes::MeshBuilder b;
  const BodyShape shape(record_, *this);
  shape.lowerBody(b);
  shape.cabin(b);
  shape.spoiler(b);
  return b.build();
}

namespace {
// The middles of the exhaust pipes under the tail: one on an everyday car, two on the quick ones.
std::vector<vec3> pipeMiddles(const CarRecord& r, float bottom) {
  const float y = bottom + 0.06f, z = -r.bodySize.z * 0.5f - 0.06f;
  if (r.look.noseDrop > 0.25f || r.look.stripes > 0) return {{-r.bodySize.x * 0.3f, y, z}, {r.bodySize.x * 0.3f, y, z}};
  return {{r.bodySize.x * 0.3f, y, z}};
}
}  // namespace

// Weighs the channels by how bright they look to the eye: pure yellow gives 0.89 and takes dark
// decals, pure red gives 0.3 and does not.
bool CarLook::darkDecalsOn(const vec4& paint) { return 0.3f * paint.r + 0.59f * paint.g + 0.11f * paint.b > 0.55f; }

std::vector<vec3> CarLook::exhausts() const {
  const CarRecord& r = record_;
  // A formula car blows out under its rear wing.
  if (r.look.formula) return {{0, bodyBottom() + 0.2f, -r.bodySize.z * 0.5f - 0.05f}};
  std::vector<vec3> ends = pipeMiddles(r, bodyBottom());
  // From the middle of each pipe, as trim() draws it, to its open rear end.
  for (vec3& end : ends) end.z -= kPipeLength / 2;
  return ends;
}

engine::MeshPtr CarLook::trim() const {
  if (record_.look.formula) return FormulaCarLook(record_, bodyBottom()).trim();
  const CarRecord& r = record_;
  meshes::MeshBuilder b;
  const float half = r.bodySize.z * 0.5f;
  const float bottom = bodyBottom();
  const float bumper = std::min(0.2f, r.bodySize.y * 0.45f);
  const vec4 trim = r.trimColour;
  for (float end : {-1.0f, 1.0f}) {
    const float w = widthAt(end * (half - 0.05f));
    meshes::gridBox(b, {0, bottom + bumper * 0.5f, end * (half + 0.04f)}, {w * 0.98f, bumper, 0.12f}, trim, 3);
  }
  // A grille between the head lamps, low on a wedge, tall on a truck.
  const float nose = waistAt(half);
  // Takes 70 per cent of the height left between the bumper and the nose: 0.3 gives a grille 0.21
  // high. A nose too low to leave room still gets 0.05.
  const float grilleHeight = std::clamp((nose - bottom - bumper) * 0.7f, 0.05f, 0.45f);
  b.add(*meshes::box({widthAt(half) * 0.45f, grilleHeight, 0.03f}, 0, kGrille),
        {0, bottom + bumper + grilleHeight * 0.5f + 0.01f, half + 0.005f});
  for (float side : {-1.0f, 1.0f}) {
    b.add(*meshes::box({0.05f, 0.08f, r.bodySize.z * 0.55f}, 0, trim),
          {side * (r.bodySize.x * 0.5f + 0.01f), bottom + 0.05f, 0});
    // Mirrors at the foot of the windscreen.
    const float mirrorZ = std::min(r.cabinOffset + r.cabinSize.z * 0.5f, half - 0.4f) - 0.1f;
    b.add(*meshes::box({0.16f, 0.09f, 0.07f}, 0.01f, trim),
          {side * (widthAt(mirrorZ) * 0.5f + 0.07f), waistAt(mirrorZ) + 0.08f, mirrorZ});
  }
  for (const vec3& middle : pipeMiddles(r, bottom)) {
    b.add(*meshes::cylinder(0.05f, kPipeLength, 10, kChrome), middle, engine::angleAxis(90.0f, engine::kRight));
  }
  const BodyShape shape(r, *this);
  const float tail = waistAt(-half + 0.2f);
  switch (r.look.spoiler) {
    case CarSpoiler::Wing: {
      // The posts rise from the tail's top to the height at which BodyShape::spoiler puts the
      // wing.
      const float height = 0.3f + 0.15f * r.look.noseDrop;
      for (float side : {-1.0f, 1.0f}) {
        b.add(*meshes::box({0.05f, height, 0.1f}, 0, trim),
              {side * r.bodySize.x * 0.28f, tail + height * 0.5f, -half + 0.3f});
      }
      break;
    }
    case CarSpoiler::Blade:
      b.add(*meshes::box({r.bodySize.x * 0.94f, 0.16f, 0.03f}, 0, trim), {0, tail + 0.08f, -half + 0.06f});
      break;
    case CarSpoiler::Rack: {
      const float roof = roofHeight();
      const float rack = r.cabinSize.z * 0.7f;
      for (float side : {-1.0f, 1.0f}) {
        b.add(*meshes::box({0.05f, 0.05f, rack}, 0, trim),
              {side * r.cabinSize.x * r.look.roofWidth * 0.42f, roof + 0.06f, r.cabinOffset - 0.1f});
      }
      // These are shares of the rack's length: on a rack 1.4 long the cross bars lie 0.42 ahead of
      // and behind its middle.
      for (float z : {-0.3f, 0.3f}) {
        b.add(*meshes::box({r.cabinSize.x * r.look.roofWidth * 0.9f, 0.04f, 0.05f}, 0, trim),
              {0, roof + 0.09f, r.cabinOffset - 0.1f + z * rack});
      }
      break;
    }
    case CarSpoiler::Bed: shape.bed(b); break;
    default: break;
  }
  return b.build();
}

engine::MeshPtr CarLook::decals() const {
  const CarRecord& r = record_;
  meshes::MeshBuilder b;
  if (r.look.formula) return b.build();
  const float half = r.bodySize.z * 0.5f;
  const CabinProfile cabin = cabinProfile(r);
  if (r.look.stripes > 0) {
    // Two stripes of 0.16 centred at 0.14 either side leave a gap of 0.12 between them.
    const float width = r.look.stripes == 1 ? 0.3f : 0.16f;
    const std::vector<float> centres = r.look.stripes == 1 ? std::vector<float>{0} : std::vector<float>{-0.14f, 0.14f};
    const BodyShape shape(r, *this);
    const std::vector<float> zs = stationsAlong(-half + 0.02f, half - 0.02f, kStationStep * 0.5f);
    // Over the bonnet and the boot on the body's top, over the roof on the cabin's.
    auto surface = [&](float z) {
      // Index 0 is the belt, so the roof's middle point, k = 3, is at index 4. The 0.006 lifts the
      // stripe off the surface so the two do not flicker through each other.
      if (z < cabin.front && z > cabin.back) return shape.cabinOutline(z)[kTopPoints / 2 + 1].y + 0.006f;
      return waistAt(z) + 0.025f + 0.006f;
    };
    for (float centre : centres) {
      for (std::size_t i = 0; i + 1 < zs.size(); ++i) {
        const float z0 = zs[i], z1 = zs[i + 1];
        const bool glass = (z0 + z1) * 0.5f > cabin.roofFront && (z0 + z1) * 0.5f < cabin.front;
        // Spans whose middle lies on the windscreen or the rear window are left out, so the
        // stripes break at the glass.
        if (glass || ((z0 + z1) * 0.5f < cabin.roofBack && (z0 + z1) * 0.5f > cabin.back)) continue;
        const float y0 = surface(z0), y1 = surface(z1);
        b.quad({centre - width * 0.5f, y0, z0}, {centre + width * 0.5f, y0, z0}, {centre + width * 0.5f, y1, z1},
               {centre - width * 0.5f, y1, z1}, {0, 1, 0});
      }
    }
  }
  if (r.look.roundel) {
    // The cap keeps the disc within the body's side: a body 0.5 high gets a radius of 0.21.
    const float radius = std::min(0.24f, r.bodySize.y * 0.42f);
    const float y = bodyBottom() + r.bodySize.y * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
      b.add(*meshes::cylinder(radius, 0.01f, 20), {side * (widthAt(r.cabinOffset) * 0.5f + 0.006f), y, r.cabinOffset},
            engine::angleAxis(90.0f, engine::kForward));
    }
    b.add(*meshes::cylinder(0.3f, 0.01f, 20), {0, roofHeight() + 0.03f, (cabin.roofFront + cabin.roofBack) * 0.5f});
  }
  return b.build();
}

engine::MeshPtr CarLook::lamps() const {
  if (record_.look.formula) return FormulaCarLook(record_, bodyBottom()).lamps();
  const CarRecord& r = record_;
  meshes::MeshBuilder b;
  const float half = r.bodySize.z * 0.5f;
  const vec2 lamp = r.look.lamp;
  auto place = [&](const vec3& light, float end, const vec4& colour) {
    const float z = end * (half - 0.01f);
    // Only the distance from the centre line counts, since both sides are drawn below. At a width
    // of 1.54, a lens 0.3 wide can sit no further out than 0.59, which leaves 0.03 to the body's
    // edge.
    const float x = std::min(std::fabs(light.x), widthAt(z) * 0.5f - lamp.x * 0.5f - 0.03f);
    // Under the lip of a low nose, wherever the light itself was put.
    const float y = std::min(light.y, waistAt(z) - lamp.y * 0.5f - 0.03f);
    for (float side : {-1.0f, 1.0f}) {
      // The minimum height is applied last, so on a very low nose it wins over the limit set by
      // the lip.
      b.add(*meshes::box({lamp.x, lamp.y, 0.05f}, 0, colour),
            {side * x, std::max(y, bodyBottom() + 0.22f), end * (half + 0.005f)});
    }
  };
  place(r.frontLight, 1, kHeadLamp);
  place(r.rearLight, -1, kTailLamp);
  return b.build();
}

engine::MeshPtr CarLook::shadow() const {
  return meshes::plane({record_.bodySize.x + 0.3f, record_.bodySize.z + 0.4f}, 1, vec4{1});
}

engine::MeshPtr CarLook::wheel(bool left) const {
  meshes::MeshBuilder b;
  // Moves only the drawn wheel, outwards from the car: towards -x on the left and +x on the right.
  b.add(*meshes::wheel(record_.wheelRadius, record_.look.tyreWidth),
        {left ? -record_.look.wheelOut : record_.look.wheelOut, 0, 0});
  return b.build();
}

}  // namespace content
