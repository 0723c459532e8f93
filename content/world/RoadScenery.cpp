/*
 * Turns a road type's look data into the shapes seen on one piece. A short-lived builder creates a
 * child of the piece, lays the asphalt and markings, then switches on the kind to pick the
 * routines for land or water and props. Placement is in piece-local units, with the road between x
 * 0 and its width and z 0 and the piece length. Varied positions and sizes come from a
 * deterministic scatter over seed, prop index and salt, so the same type, variant and data give
 * the same layout.
 */
#include "content/world/RoadScenery.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "engine/render/Renderers.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

constexpr float kSideWidth = 120;  // land beside the road, each side
constexpr float kWaterDepth = 8;
// Colours shared by several kinds of scenery; those that differ per road type come from the look
// data.
const vec4 kTrunk{0.35f, 0.24f, 0.14f, 1};
const vec4 kConcrete{0.62f, 0.62f, 0.6f, 1};
const vec4 kWhite{0.95f, 0.95f, 0.95f, 1};
const vec4 kCentreYellow{0.95f, 0.75f, 0.1f, 1};

// Lays one piece's scenery: the data of its type, a seed per variant, and where the
// road is.
class Scenery {
 public:
  // The seed leaves room for 16 variants per type before two types share one: type index 2 with
  // variant 1 gives 33, and type 3 starts at 48. The road data is kept by reference and must
  // outlive the builder.
  Scenery(engine::GameObject& root, eRoadType type, int variant, const RoadData& road)
      : root_(root.world().createObject("Scenery", &root.transform())),
        type_(type),
        look_(road.look(type)),
        road_(road),
        seed_(static_cast<int>(type) * 16 + variant),
        w_(road.roadWidth),
        l_(road.pieceLength) {}

  void build() {
    surface();
    switch (look_.kind) {
      case SceneryKind::Field:
        land();
        fences();
        trees(0, l_);
        break;
      case SceneryKind::FieldEnd: fieldEnd(); break;
      case SceneryKind::Construction:
        land();
        construction();
        break;
      case SceneryKind::Bridge:
        water(0, l_);
        bridge(0, l_);
        break;
      case SceneryKind::BridgeEnd: bridgeEnd(); break;
      case SceneryKind::City:
        land();
        city();
        break;
      case SceneryKind::Port: port(); break;
      case SceneryKind::Crossing:
        land();
        fences();
        crossings();
        break;
      case SceneryKind::Desert:
        land();
        desert();
        break;
      case SceneryKind::Forest:
        land();
        forest();
        break;
    }
  }

 private:
  // The salt separates the draws of one prop: 1 is the distance from the road, 2 the side, 3 the
  // place along the piece, 7 the height, and 4 to 6 are extra sizes and shades. Two properties of
  // a prop that share a salt would vary in step.
  float rnd(int i, int salt) const { return scatter(seed_, i, salt); }
  float between(float a, float b, int i, int salt) const { return a + (b - a) * rnd(i, salt); }
  float height(int i) const { return between(look_.propHeight.x, look_.propHeight.y, i, 7); }
  // A point beside the road, `near` to `far` from its edge, on either side.
  float sideX(int i, float near, float far) const {
    // On a road 20 wide, a draw of 0.5 between 8 and 60 gives 34, so the prop stands at x -34 or
    // 54.
    const float out = between(near, far, i, 1);
    return rnd(i, 2) < 0.5f ? -out : w_ + out;
  }
  engine::GameObject& shape(const std::string& name, Shape s, const vec3& at, const vec3& size, const vec4& colour) {
    return addShape(root_, name, s, at, size, colour);
  }

  void surface() {
    // Flat layers are kept apart in height so that they don't flicker against each other: land at
    // -0.02, asphalt at 0.01, cross roads at 0.015, markings at 0.02 and zebra stripes at 0.025.
    // The asphalt reaches one unit past each side, where the land begins.
    shape("Asphalt", Shape::Plane, {w_ / 2, 0.01f, l_ / 2}, {w_ + 2, 1, l_}, road_.asphalt);
    const float lane = w_ / static_cast<float>(road_.lanes);
    const bool twoWay = Configuration::Instance().getGameMode() == eGameMode::TwoWay;
    const int centre = road_.lanes / 2;
    if (twoWay) twoWayMarkings(lane, centre);
    // Four lanes on a width of 20 put dividers at x 5, 10 and 15; in two-way mode the one at 10 is
    // left out, because the double yellow line takes its place.
    for (int divider = 1; divider < road_.lanes; ++divider) {
      if (twoWay && divider == centre) continue;
      for (float z = 3; z < l_; z += 12) {
        // Boxes are placed by their centre, so z + 2 makes a dash of length 4 start at z: the
        // first covers 3 to 7, the next 15 to 19.
        shape("LaneMark", Shape::Box, {lane * static_cast<float>(divider), 0.02f, z + 2}, {0.15f, 0.02f, 4},
              road_.laneMark);
      }
    }
    for (float x : {0.3f, w_ - 0.3f})
      shape("EdgeLine", Shape::Box, {x, 0.02f, l_ / 2}, {0.15f, 0.02f, l_}, road_.laneMark);
  }

  // The oncoming half reads as such at a glance: a double yellow line down the middle
  // and arrows on every lane pointing the way its traffic drives.
  void twoWayMarkings(float lane, int centre) {
    const float middle = lane * static_cast<float>(centre);
    for (float side : {-0.18f, 0.18f}) {
      shape("CentreLine", Shape::Box, {middle + side, 0.02f, l_ / 2}, {0.15f, 0.02f, l_}, kCentreYellow);
    }
    for (int n = 0; n < road_.lanes; ++n) {
      const float x = lane * (static_cast<float>(n) + 0.5f);
      // Lanes left of the centre carry the oncoming traffic towards lower z. With four lanes, 0
      // and 1 point back and 2 and 3 point ahead.
      const float way = n < centre ? -1.0f : 1.0f;
      for (float z = 20; z < l_; z += 60) arrow(x, z, way);
    }
  }

  // Long and narrow, as road arrows are, so that they still read seen from low behind.
  void arrow(float x, float z, float way) {
    shape("LaneArrow", Shape::Box, {x, 0.02f, z}, {0.3f, 0.02f, 4}, road_.laneMark);
    for (float side : {-1.0f, 1.0f}) {
      engine::GameObject& head = shape("LaneArrow", Shape::Box, {x + side * 0.45f, 0.02f, z + way * 1.2f},
                                       {0.3f, 0.02f, 2.2f}, road_.laneMark);
      // The turn changes sign with both side and direction, so that the two strokes meet at the
      // leading end of the shaft, whichever way the arrow points.
      head.transform().setLocalEulerAngles({0, side * way * -22.0f, 0});
    }
  }

  // A negative `to` stands for the end of the piece, since a default argument cannot read a
  // member.
  void land(float from = 0, float to = -1) {
    if (to < 0) to = l_;
    for (float x : {-1.0f - kSideWidth / 2, w_ + 1 + kSideWidth / 2}) {
      shape("Land", Shape::Plane, {x, -0.02f, (from + to) / 2}, {kSideWidth, 1, to - from}, look_.ground);
    }
  }

  void water(float from, float to) {
    for (float x : {-1.0f - kSideWidth / 2, w_ + 1 + kSideWidth / 2}) {
      shape("Water", Shape::Plane, {x, -kWaterDepth, (from + to) / 2}, {kSideWidth, 1, to - from}, look_.ground);
    }
    // Fills the strip beneath the road between the two side planes, which stop one unit outside
    // it.
    shape("WaterUnder", Shape::Plane, {w_ / 2, -kWaterDepth, (from + to) / 2}, {w_ + 2, 1, to - from}, look_.ground);
  }

  // Along both sides, open where a cross road meets the road.
  void fences() {
    std::vector<std::pair<float, float>> runs{{0, l_}};
    // Each crossing leaves a gap of 14 for a cross road 10 wide. One crossing on a piece of 200
    // lies at 100, which gives runs from 0 to 93 and from 107 to 200. The last run is added after
    // the loop, so no crossings still means one whole fence.
    if (look_.kind == SceneryKind::Crossing) {
      runs.clear();
      float from = 0;
      for (int c = 1; c <= look_.crossings; ++c) {
        const float z = crossingZ(c);
        runs.push_back({from, z - 7});
        from = z + 7;
      }
      runs.push_back({from, l_});
    }
    for (float x : {-4.0f, w_ + 4}) {
      for (const auto& [from, to] : runs) {
        shape("Fence", Shape::Box, {x, 0.8f, (from + to) / 2}, {0.1f, 0.1f, to - from}, kTrunk);
        // The end of a run gets no post of its own; on an unbroken fence of 200 the last stands at
        // 190 and the next piece's first post continues the spacing.
        for (float z = from; z < to; z += 10) shape("FencePost", Shape::Box, {x, 0.5f, z}, {0.15f, 1, 0.15f}, kTrunk);
      }
    }
  }

  // Counts from 1 and divides by one more than the number of crossings, which keeps them off the
  // piece's ends: three on a length of 200 lie at 50, 100 and 150.
  float crossingZ(int c) const { return l_ * static_cast<float>(c) / static_cast<float>(look_.crossings + 1); }

  void tree(int i, float x, float z) {
    const float h = height(i);
    // The trunk rises to half the height, and the crown is centred a little above that, at 0.65 of
    // it.
    shape("Trunk", Shape::Cylinder, {x, h * 0.25f, z}, {0.4f, h * 0.5f, 0.4f}, kTrunk);
    shape("Crown", Shape::Sphere, {x, h * 0.65f, z}, vec3{h * 0.45f}, look_.props);
  }

  void trees(float from, float to) {
    for (int i = 0; i < look_.propCount; ++i) tree(i, sideX(i, 8, 60), between(from, to, i, 3));
  }

  void fieldEnd() {
    land();
    trees(0, l_ / 2);
    for (int i = 0; i < look_.propCount; ++i) {
      const float h = height(i);
      // Centred on the ground, so only the upper half shows: a sphere scaled to twice the height
      // rises by just that height.
      shape("Hill", Shape::Sphere, {sideX(i, 20, 70), 0, between(l_ / 2, l_, i, 3)}, {h * 6, h * 2, h * 6},
            look_.props);
    }
    gantry(l_ - 20, {0.1f, 0.45f, 0.2f, 1});
  }

  // A road sign over the road, its words facing the traffic that comes up to it.
  void gantry(float z, const vec4& sign) {
    for (float x : {-1.5f, w_ + 1.5f}) shape("GantryPost", Shape::Box, {x, 3.5f, z}, {0.4f, 7, 0.4f}, kConcrete);
    shape("GantryBeam", Shape::Box, {w_ / 2, 6.6f, z + 0.2f}, {w_ + 3.4f, 0.25f, 0.25f}, kConcrete);
    for (int board = 0; board < 2; ++board) {
      const float x = w_ * (board == 0 ? 0.27f : 0.73f);
      // Each board is a white plate with a coloured one in front, 0.12 smaller on every side,
      // which leaves a white rim. Traffic comes from lower z, so the sign and then its words are
      // set slightly nearer to it; at equal depth they would be hidden or flicker.
      shape("GantryEdge", Shape::Box, {x, 7.6f, z}, {w_ * 0.42f, 2.3f, 0.18f}, kWhite);
      shape("GantrySign", Shape::Box, {x, 7.6f, z - 0.02f}, {w_ * 0.42f - 0.24f, 2.06f, 0.18f}, sign);
      signText(board == 0 ? "HIGHWAY 1" : "NEXT EXIT", {x, 8.05f, z - 0.13f}, 0.8f);
      signText(board == 0 ? "ALL LANES" : "5 km", {x, 7.05f, z - 0.13f}, 0.55f);
    }
  }

  void signText(const std::string& words, const vec3& at, float size) {
    engine::GameObject& object = root_.world().createObject("SignText", &root_.transform());
    object.transform().setLocalPosition(at);
    auto& text = object.addComponent<engine::TextMesh>();
    text.text = words;
    text.characterSize = size;
    text.bold = true;
    text.color = kWhite;
  }

  void construction() {
    const vec4 stripe{0.95f, 0.95f, 0.95f, 1};
    for (float x : {-0.6f, w_ + 0.6f}) {
      for (float z = 2; z < l_; z += 4) {
        // The starts 2, 6, 10 divided by 4 as integers give 0, 1, 2, so the two colours alternate.
        // Each barrier is 3.2 long in a step of 4, which leaves a gap of 0.8.
        shape("Barrier", Shape::Box, {x, 0.5f, z}, {0.3f, 1, 3.2f},
              (static_cast<int>(z) / 4) % 2 ? look_.props : stripe);
      }
    }
    for (int i = 0; i < look_.propCount; ++i) {
      const float x = sideX(i, 10, 50);
      const float z = between(0, l_, i, 3);
      // Props 0, 3, 6 and so on become cranes; the others are dirt piles of a fixed size, so the
      // height range affects the cranes alone.
      if (i % 3 == 0) {
        crane(x, z, height(i));
      } else {
        shape("DirtPile", Shape::Cone, {x, 1.5f, z}, {6, 3, 6}, {0.45f, 0.32f, 0.2f, 1});
      }
    }
  }

  // A tower crane beside the site: its jib reaches out over the land, away from the
  // road, and only the short arm with the counterweight turns towards it.
  void crane(float x, float z, float h) {
    // Points away from the road: x is negative on the left side and beyond the road's width on the
    // right. The counterweight side reaches 4.8 back, less than the 10 that the caller keeps
    // between tower and road.
    const float out = x < 0 ? -1.0f : 1.0f;
    shape("CraneTower", Shape::Box, {x, h / 2, z}, {1.2f, h, 1.2f}, look_.props);
    shape("CraneCab", Shape::Box, {x, h - 0.2f, z}, {1.6f, 1.2f, 1.6f}, kWhite);
    shape("CraneJib", Shape::Box, {x + out * 7.5f, h + 0.6f, z}, {14, 0.8f, 0.8f}, look_.props);
    shape("CraneCounterJib", Shape::Box, {x - out * 2.6f, h + 0.6f, z}, {4.4f, 0.7f, 0.8f}, look_.props);
    shape("CraneWeight", Shape::Box, {x - out * 4.0f, h, z}, {1.6f, 1.6f, 1.4f}, kConcrete);
    shape("CraneTop", Shape::Box, {x, h + 2.0f, z}, {0.5f, 2.8f, 0.5f}, look_.props);
    // The cable hangs from the jib's underside at h + 0.2. For a height of 20 it is 7 long and
    // ends at 13.2, where the hook is centred.
    const float hook = 0.35f * h;
    shape("CraneCable", Shape::Box, {x + out * 12.0f, h + 0.2f - hook / 2, z}, {0.06f, hook, 0.06f}, kTrunk);
    shape("CraneHook", Shape::Box, {x + out * 12.0f, h + 0.2f - hook, z}, {0.5f, 0.5f, 0.5f}, kConcrete);
  }

  void bridge(float from, float to) {
    // The deck's top lies at y 0, level with the ground collider and just under the asphalt.
    shape("Deck", Shape::Box, {w_ / 2, -0.6f, (from + to) / 2}, {w_ + 4, 1.2f, to - from}, kConcrete);
    for (float x : {-1.6f, w_ + 1.6f})
      shape("Railing", Shape::Box, {x, 0.9f, (from + to) / 2}, {0.2f, 0.2f, to - from}, kWhite);
    for (float z = from + 20; z < to; z += 40) {
      // Reaches from one unit under the water up to y -1, slightly into the deck, so no gap shows
      // at either end.
      shape("Pillar", Shape::Box, {w_ / 2, -kWaterDepth / 2 - 1, z}, {w_ * 0.6f, kWaterDepth, 3}, kConcrete);
    }
    for (int i = 0; i < look_.propCount; ++i) {
      const float h = height(i);
      // Places each pair of towers in the middle of an equal share of the span: two pairs over 200
      // stand at 50 and 150.
      const float z = from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(look_.propCount);
      for (float x : {-2.5f, w_ + 2.5f}) shape("Tower", Shape::Box, {x, h / 2, z}, {0.8f, h, 0.8f}, look_.props);
    }
  }

  void bridgeEnd() {
    water(0, l_ / 2);
    bridge(0, l_ / 2);
    land(l_ / 2, l_);
    // Stands across the seam where the bridge meets the land and closes the drop beneath the road
    // down to the water.
    shape("Abutment", Shape::Box, {w_ / 2, -kWaterDepth / 2, l_ / 2}, {w_ + 8, kWaterDepth, 4}, kConcrete);
  }

  void city() {
    for (int i = 0; i < look_.propCount; ++i) {
      const bool left = i % 2 == 0;
      const float depth = between(12, 20, i, 4);
      // The centre moves out with the depth, so that every front stays 6 from the road, clear of
      // the sidewalk that ends at 5.
      const float x = left ? -6 - depth / 2 : w_ + 6 + depth / 2;
      // Even and odd neighbours share a row across the road. Ten buildings on a length of 200 make
      // five rows at 10, 50, 90, 130 and 170; an odd count leaves the last row with a left
      // building only.
      const float z = l_ * static_cast<float>(i / 2) / static_cast<float>((look_.propCount + 1) / 2) + 10;
      const float h = height(i);
      const float shade = between(0.7f, 1.1f, i, 5);
      shape("Building", Shape::Box, {x, h / 2, z}, {depth, h, between(12, 18, i, 6)},
            look_.props * vec4{shade, shade, shade, 1});
    }
    for (float x : {-3.0f, w_ + 3}) shape("Sidewalk", Shape::Box, {x, 0.1f, l_ / 2}, {4, 0.2f, l_}, kConcrete);
  }

  void port() {
    // The quay with its containers on the left, the sea with cranes and ships on the right.
    shape("Quay", Shape::Plane, {-1.0f - kSideWidth / 2, -0.02f, l_ / 2}, {kSideWidth, 1, l_}, look_.ground);
    // The right quay ends at w_ + 9, exactly where the sea begins; the wall there covers the drop
    // to the water.
    shape("QuayRight", Shape::Plane, {w_ + 5, -0.02f, l_ / 2}, {8, 1, l_}, look_.ground);
    shape("Sea", Shape::Plane, {w_ + 9 + kSideWidth / 2, -kWaterDepth, l_ / 2}, {kSideWidth, 1, l_},
          {0.15f, 0.3f, 0.5f, 1});
    shape("QuayWall", Shape::Box, {w_ + 9, -kWaterDepth / 2, l_ / 2}, {0.5f, kWaterDepth, l_}, kConcrete);
    const vec4 palette[] = {look_.props, {0.2f, 0.4f, 0.75f, 1}, {0.2f, 0.6f, 0.3f, 1}, {0.85f, 0.75f, 0.2f, 1}};
    // Containers take the smallest prop height and ignore the tallest, because a single height
    // lets the stacks line up.
    const float h = look_.propHeight.x;
    for (int i = 0; i < look_.propCount; ++i) {
      const vec3 base{-8 - between(0, 40, i, 1), 0, between(0, l_, i, 3)};
      // The draw stays below 3 and is cut to 0, 1 or 2, so a stack has one to three containers.
      const int stack = 1 + static_cast<int>(between(0, 3, i, 4));
      for (int level = 0; level < stack; ++level) {
        shape("Container", Shape::Box, base + vec3{0, h * (static_cast<float>(level) + 0.5f), 0}, {2.4f, h, 6},
              palette[(i + level) % 4]);
      }
    }
    const vec4 crane{0.85f, 0.3f, 0.15f, 1};
    for (float z = 30; z < l_; z += 80) {
      shape("CraneLeg", Shape::Box, {w_ + 7, 12, z}, {1.5f, 24, 1.5f}, crane);
      // The boom spans w_ + 6 to w_ + 38, over the leg and across the full width of the ship below
      // it.
      shape("CraneBoom", Shape::Box, {w_ + 22, 24, z}, {32, 1.2f, 1.2f}, crane);
      shape("Ship", Shape::Box, {w_ + 30, -kWaterDepth + 3, z}, {12, 6, 50}, {0.3f, 0.3f, 0.35f, 1});
    }
  }

  void crossings() {
    const float spacing = l_ / static_cast<float>(look_.crossings + 1);
    for (int c = 1; c <= look_.crossings; ++c) {
      const float z = crossingZ(c);
      // Runs through the road and over the land on both sides, just above the asphalt and below
      // the zebra stripes, which lie on its near side.
      shape(ObjectNames::CrossRoad, Shape::Plane, {w_ / 2, 0.015f, z}, {w_ + 2 * kSideWidth, 1, 10}, road_.asphalt);
      for (float x = 1; x < w_; x += 1.5f)
        shape("Zebra", Shape::Box, {x, 0.025f, z - 6.5f}, {0.8f, 0.02f, 2.5f}, kWhite);
      for (float x : {-1.5f, w_ + 1.5f}) trafficLight(x, z - 7);
    }
    for (int i = 0; i < look_.propCount; ++i) {
      const float z = between(0, l_, i, 3);
      // Crossings lie at multiples of the spacing, so the remainder tells how near a prop is. With
      // a spacing of 50, z 45 is dropped and z 25 stays. The piece's ends are multiples too and
      // stay clear, and dropped props are not replaced.
      if (std::fmod(z, spacing) < 8 || std::fmod(z, spacing) > spacing - 8) continue;  // keep the crossings clear
      if (type_ == eRoadType::RoadFieldSem2 || type_ == eRoadType::RoadFieldSem4) {
        house(i, sideX(i, 10, 40), z);
      } else {
        tree(i, sideX(i, 8, 50), z);
      }
    }
  }

  void trafficLight(float x, float z) {
    shape("TrafficLightPole", Shape::Cylinder, {x, 2.5f, z}, {0.2f, 5, 0.2f}, {0.2f, 0.2f, 0.2f, 1});
    shape("TrafficLightHead", Shape::Box, {x, 5.5f, z}, {0.5f, 1.5f, 0.5f}, {0.1f, 0.1f, 0.1f, 1});
    const vec4 lamps[] = {{0.9f, 0.1f, 0.1f, 1}, {0.95f, 0.75f, 0.1f, 1}, {0.1f, 0.85f, 0.2f, 1}};
    for (int i = 0; i < 3; ++i) {
      // Red is on top at y 6, with amber and green 0.45 apart below it. The lamps stick out of the
      // head's near face, towards the traffic coming up the road.
      shape("TrafficLightLamp", Shape::Sphere, {x, 6 - 0.45f * static_cast<float>(i), z - 0.3f}, vec3{0.3f}, lamps[i]);
    }
  }

  void house(int i, float x, float z) {
    const float h = height(i);
    shape("House", Shape::Box, {x, h / 2, z}, {7, h, 9}, look_.props);
    shape("Roof", Shape::Cone, {x, h + 1.5f, z}, {9, 3, 11}, {0.6f, 0.2f, 0.15f, 1});
  }

  void desert() {
    for (int i = 0; i < look_.propCount; ++i) {
      const float h = height(i);
      const float x = sideX(i, 8, 70);
      const float z = between(0, l_, i, 3);
      // The height alone picks the prop: below 6 it is a cactus, from 6 up a mesa.
      if (h < 6) {
        shape("Cactus", Shape::Cylinder, {x, h / 2, z}, {0.6f, h, 0.6f}, look_.props);
        shape("CactusArm", Shape::Cylinder, {x + 0.6f, h * 0.6f, z}, {0.4f, h * 0.35f, 0.4f}, look_.props);
      } else {
        const float width = between(10, 30, i, 4);
        // Moved outwards by half its width so that the inner face, not the centre, is at x.
        // Otherwise a mesa 30 wide placed 8 from the road would cover part of it.
        shape("Mesa", Shape::Box, {x + (x < 0 ? -width / 2 : width / 2), h / 2, z}, {width, h, between(15, 40, i, 5)},
              look_.props);
      }
    }
  }

  void forest() {
    for (int i = 0; i < look_.propCount; ++i) {
      const float h = height(i);
      const float x = sideX(i, 5, 45);
      const float z = between(0, l_, i, 3);
      // The trunk ends at 0.3 of the height while the cone starts at 0.2, so the two overlap.
      shape("Trunk", Shape::Cylinder, {x, h * 0.15f, z}, {0.5f, h * 0.3f, 0.5f}, kTrunk);
      shape("Pine", Shape::Cone, {x, h * 0.6f, z}, {h * 0.35f, h * 0.8f, h * 0.35f}, look_.props);
    }
  }

  // The "Scenery" child rather than the piece itself; the shapes hang below it.
  engine::GameObject& root_;
  eRoadType type_;
  // Refers to an entry inside road_, so it lives only as long as that data.
  const RoadTypeLook& look_;
  const RoadData& road_;
  int seed_;
  float w_;
  float l_;
};

}  // namespace

void buildRoadScenery(engine::GameObject& piece, eRoadType type, int variant, const RoadData& road) {
  Scenery(piece, type, variant, road).build();
}

}  // namespace content
