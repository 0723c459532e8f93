/*
 * Builds the meshes and paints for one kind of traffic car, then hands them out car by car. The
 * constructor picks a style from the kind, draws ordinary cars through CarLook with a made-up
 * record, and draws the tallest kinds as a lorry and a bus. Models keeps the results, and dress
 * hangs them on a car as child objects, so cars share meshes and materials. A counter shared
 * between copies chooses the variant and paint, so successive calls to dress give different cars.
 */
#include "content/traffic/TrafficCarLooks.h"

#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Primitives.h"
#include "content/vehicles/CarLook.h"
#include "engine/core/World.h"
#include "engine/render/Renderers.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

const vec4 kGlass{0.1f, 0.12f, 0.16f, 1};
const vec4 kTrim{0.1f, 0.1f, 0.11f, 1};
const vec4 kHeadLens{0.85f, 0.85f, 0.78f, 1};
const vec4 kTailLens{0.4f, 0.03f, 0.03f, 1};
const vec4 kCargo{0.88f, 0.88f, 0.86f, 1};
const vec4 kSign{1, 0.7f, 0.1f, 1};
constexpr float kWheelHeight = 0.33f;  // wheel centres of the cars
constexpr float kBigWheel = 0.5f;      // lorries and buses

enum class Style { Sedan, Hatchback, Pickup, Van, Police, Lorry, Bus };

// A player-car record standing for a traffic car of `size`, so that it is drawn by the
// same body builder.
CarRecord recordFor(Style style, const vec3& size) {
  CarRecord r;
  const float bodyHeight = style == Style::Van || style == Style::Pickup ? 0.6f : 0.5f;
  r.bodySize = {size.x * 0.98f, bodyHeight, size.z * 0.97f};
  // The cabin gets the height that the wheels and body leave: a sedan 1.5 high has 1.5 - 0.35 -
  // 0.5 = 0.65. A size.y of 0.85 or less would leave none.
  r.cabinSize = {size.x * 0.9f, size.y - (kWheelHeight + 0.02f) - bodyHeight, size.z * 0.48f};
  r.cabinOffset = -size.z * 0.05f;
  r.trimColour = kTrim;
  r.wheelRadius = 0.36f;
  r.wheelHeight = kWheelHeight;
  r.wheelTrack = size.x * 0.5f - 0.16f;
  r.wheelFront = size.z * 0.32f;
  r.wheelRear = -size.z * 0.32f;
  r.frontLight = {size.x * 0.33f, kWheelHeight + bodyHeight * 0.6f, size.z * 0.5f};
  r.rearLight = {size.x * 0.33f, kWheelHeight + bodyHeight * 0.6f, -size.z * 0.5f};
  CarRecord::Look& l = r.look;
  l.noseDrop = 0.2f;
  l.tailDrop = 0.1f;
  l.rake = 0.3f;
  l.rearSlope = 0.28f;
  l.roofWidth = 0.88f;
  l.tyreWidth = 0.24f;
  // Adjusts the sedan proportions set above. Lorry and Bus are not drawn from a record, so they
  // need no case.
  switch (style) {
    case Style::Hatchback:
      r.cabinSize.z = size.z * 0.58f;
      // Puts the cabin's back edge 0.3 ahead of the rear end. At length 3.8 the cabin is 2.204
      // long and centred at -0.498, so it ends at -1.6.
      r.cabinOffset = -size.z * 0.5f + 0.3f + r.cabinSize.z * 0.5f;
      l.rearSlope = 0.1f;
      break;
    case Style::Pickup:
      r.cabinSize.z = size.z * 0.3f;
      r.cabinOffset = size.z * 0.08f;
      l.rake = 0.2f;
      l.rearSlope = 0.05f;
      l.spoiler = CarSpoiler::Bed;
      break;
    case Style::Van:
      r.cabinSize.z = size.z * 0.8f;
      r.cabinOffset = -size.z * 0.08f;
      l.noseDrop = 0.3f;
      l.rake = 0.12f;
      l.rearSlope = 0.03f;
      l.roofWidth = 0.96f;
      l.sideGlass = 0.3f;
      break;
    case Style::Police: l.twoTone = true; break;
    default: break;
  }
  return r;
}

// Lenses that are always there; the lamps that light up are the car's own objects.
void addLenses(meshes::MeshBuilder& b, const vec3& size, float height) {
  for (float side : {-1.0f, 1.0f}) {
    // Centred 0.01 beyond the end of the box, so the lens stands out from the surface instead of
    // flickering in the same plane.
    b.add(*meshes::box({0.3f, 0.12f, 0.04f}, 0, kHeadLens), {side * size.x * 0.33f, height, size.z * 0.5f + 0.01f});
    b.add(*meshes::box({0.3f, 0.12f, 0.04f}, 0, kTailLens), {side * size.x * 0.33f, height, -size.z * 0.5f - 0.01f});
  }
}

engine::MeshPtr wheels(const vec3& size, float radius, const std::vector<float>& axles) {
  meshes::MeshBuilder b;
  const engine::MeshPtr wheel = meshes::wheel(radius, radius * 0.65f);
  for (float z : axles) {
    // The centre sits one radius up, so the tyre touches y = 0, and is drawn in from the side by
    // 0.3 of the radius: 0.15 for a big wheel.
    for (float side : {-1.0f, 1.0f}) b.add(*wheel, {side * (size.x * 0.5f - radius * 0.3f), radius, z});
  }
  return b.build();
}

// A cab over the front wheels and a tall box behind it.
void lorry(const vec3& s, meshes::MeshBuilder& body, meshes::MeshBuilder& trim) {
  const float cabLength = 2.3f, front = s.z * 0.5f;
  const float cabZ = front - cabLength * 0.5f;
  // White, so that the paint material gives the cab its colour; the trim mesh carries its own
  // colours under a plain white material.
  meshes::gridBox(body, {0, 0.95f + 1.0f, cabZ}, {s.x, 2.0f, cabLength}, vec4{1}, 3);
  body.add(*meshes::box({s.x * 0.9f, 0.8f, 0.04f}, 0, kGlass), {0, 2.3f, front + 0.01f});
  for (float side : {-1.0f, 1.0f}) {
    body.add(*meshes::box({0.04f, 0.7f, 1.0f}, 0, kGlass), {side * (s.x * 0.5f + 0.01f), 2.3f, cabZ + 0.4f});
  }
  // What the cab and a 0.2 gap leave, so s.z must be more than 2.5. A lorry 8 long gets a box of
  // 5.5, from -4 to 1.5, with the cab starting at 1.7.
  const float boxLength = s.z - cabLength - 0.2f;
  meshes::gridBox(trim, {0, 1.0f + (s.y - 1.0f) * 0.5f, -front + boxLength * 0.5f}, {s.x, s.y - 1.0f, boxLength},
                  kCargo, 4);
  trim.add(*meshes::box({s.x * 0.9f, 0.3f, s.z - 0.2f}, 0, kTrim), {0, 0.75f, 0});
  trim.add(*meshes::box({s.x * 0.6f, 0.5f, 0.03f}, 0, kTrim), {0, 1.3f, front + 0.02f});  // grille
  addLenses(trim, s, 0.95f);
}

// A double-decker: two bands of windows down both sides, a destination sign in front.
void bus(const vec3& s, meshes::MeshBuilder& body, meshes::MeshBuilder& trim) {
  const float bottom = 0.35f;
  meshes::gridBox(body, {0, bottom + (s.y - bottom) * 0.5f, 0}, {s.x, s.y - bottom, s.z}, vec4{1}, 6);
  // The window bands and the sign are at fixed heights, while the body follows s.y. The sign
  // reaches 3.36, so a lower bus would carry it above its roof.
  for (float band : {1.75f, 2.85f}) {
    for (float side : {-1.0f, 1.0f}) {
      trim.add(*meshes::box({0.04f, 0.6f, s.z * 0.86f}, 0, kGlass), {side * (s.x * 0.5f + 0.01f), band, -s.z * 0.03f});
    }
    trim.add(*meshes::box({s.x * 0.86f, 0.6f, 0.04f}, 0, kGlass), {0, band, s.z * 0.5f + 0.01f});
    trim.add(*meshes::box({s.x * 0.86f, 0.5f, 0.04f}, 0, kGlass), {0, band, -s.z * 0.5f - 0.01f});
  }
  trim.add(*meshes::box({s.x * 0.6f, 0.22f, 0.04f}, 0, kSign), {0, 3.25f, s.z * 0.5f + 0.02f});
  trim.add(*meshes::box({s.x * 1.01f, 0.25f, s.z * 1.01f}, 0, kTrim), {0, bottom + 0.12f, 0});
  addLenses(trim, s, 0.8f);
}

}  // namespace

// Filled by the constructor and read-only afterwards, as it is held through a pointer to const.
// Each variant needs at least one paint, because dress takes a remainder by their number.
struct TrafficCarLooks::Models {
  struct Variant {
    engine::MeshPtr body, trim, wheels;
    std::vector<engine::MaterialPtr> paints;
  };
  std::vector<Variant> variants;  // taken in turn, then the paints
  engine::MaterialPtr plain = engine::makeMaterial(vec4{1});
};

namespace {

std::vector<engine::MaterialPtr> materials(const std::vector<vec4>& colours) {
  std::vector<engine::MaterialPtr> out;
  for (const vec4& c : colours) out.push_back(engine::makeMaterial(c));
  return out;
}

const vec4 kSilver{0.7f, 0.72f, 0.75f, 1}, kWhite{0.92f, 0.92f, 0.92f, 1}, kBlack{0.08f, 0.08f, 0.09f, 1};
const vec4 kNavy{0.1f, 0.15f, 0.38f, 1}, kMaroon{0.5f, 0.05f, 0.06f, 1}, kBeige{0.75f, 0.68f, 0.52f, 1};
const vec4 kBottleGreen{0.15f, 0.35f, 0.2f, 1}, kSchoolYellow{0.95f, 0.7f, 0.05f, 1}, kBusRed{0.75f, 0.08f, 0.06f, 1};

// The order of the tests matters: the police flag overrides size, and height goes before length,
// so a box 2.5 high and 6 long is a van, not a pick-up. A height of exactly 2 falls through to the
// length tests, where 4 to 5 inclusive is a sedan.
Style styleOf(const TrafficCarKind& kind) {
  if (kind.police) return Style::Police;
  if (kind.size.y > 3) return Style::Lorry;  // and the bus, in turn
  if (kind.size.y > 2) return Style::Van;
  if (kind.size.z > 5) return Style::Pickup;
  if (kind.size.z < 4) return Style::Hatchback;
  return Style::Sedan;
}

}  // namespace

// The counter and the models are both shared pointers, so a copied TrafficCarLooks goes on with
// the same sequence instead of starting over.
TrafficCarLooks::TrafficCarLooks(const TrafficCarKind& kind) : next_(std::make_shared<int>(0)) {
  auto models = std::make_shared<Models>();
  const vec3& s = kind.size;
  const Style style = styleOf(kind);
  if (style == Style::Lorry) {
    meshes::MeshBuilder body, trim;
    lorry(s, body, trim);
    models->variants.push_back({body.build(), trim.build(),
                                wheels(s, kBigWheel, {s.z * 0.3f, -s.z * 0.25f, -s.z * 0.38f}),
                                materials({kind.colour, kBusRed, kNavy, kWhite, vec4{0.95f, 0.45f, 0.08f, 1}})});
    meshes::MeshBuilder busBody, busTrim;
    bus(s, busBody, busTrim);
    models->variants.push_back({busBody.build(), busTrim.build(), wheels(s, kBigWheel, {s.z * 0.33f, -s.z * 0.3f}),
                                materials({kBusRed, kSchoolYellow, kNavy, kBottleGreen})});
  } else {
    const CarRecord record = recordFor(style, s);
    const CarLook look(record);
    meshes::MeshBuilder trim;
    // The record's trim and the lenses go into one mesh, so each car needs a single trim renderer.
    trim.add(*look.trim());
    addLenses(trim, s, kWheelHeight + record.bodySize.y * 0.55f);
    // The kind's own colour comes first, so the first car dressed wears it, except a police car,
    // whose only paint is white.
    std::vector<vec4> colours{kind.colour, kSilver, kWhite, kBlack, kNavy, kMaroon, kBeige, kBottleGreen};
    if (style == Style::Police) colours = {kWhite};
    if (style == Style::Van) colours = {kind.colour, kSilver, kSchoolYellow, kNavy, kMaroon};
    models->variants.push_back({look.body(), trim.build(),
                                wheels(s, record.wheelRadius, {record.wheelFront, record.wheelRear}),
                                materials(colours)});
  }
  models_ = models;
}

void TrafficCarLooks::dress(engine::GameObject& car) const {
  // Advances the shared counter although the method is const. There is no locking, so calls must
  // not run at the same time.
  const int n = (*next_)++;
  const auto variants = static_cast<int>(models_->variants.size());
  const Models::Variant& variant = models_->variants[static_cast<std::size_t>(n % variants)];
  // The variant changes with every car, the paint once per round of variants: with a lorry and a
  // bus, cars 0 and 1 take their first paints, cars 2 and 3 their second. Each variant wraps at
  // its own paint count, so car 9, a bus with n / 2 = 4, is back at the first of its four.
  const auto& paint = variant.paints[static_cast<std::size_t>(n / variants) % variant.paints.size()];
  engine::World& world = car.world();
  auto part = [&](const char* name, const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
    auto& renderer = world.createObject(name, &car.transform()).addComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.materials = {material};
  };
  part("Body", variant.body, paint);
  part("Trim", variant.trim, models_->plain);
  part("Wheels", variant.wheels, models_->plain);
}

}  // namespace content
