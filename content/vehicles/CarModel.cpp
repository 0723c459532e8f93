/*
 * Builds a car that only stands to be looked at, as a tree under one root: the body, with trim,
 * decals, lamps and any lights as its children, and beside it the shadow and four wheels. CarLook
 * supplies the meshes from the record, and the chosen paint decides both the body's colour and
 * whether the decals are dark or light. The returned pointers name objects of the given world and
 * are good only while those objects live.
 */
#include "content/vehicles/CarModel.h"

#include <string>

#include "content/vehicles/CarLook.h"
#include "content/vehicles/CarNightFill.h"
#include "engine/render/Renderers.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

void addRenderer(engine::GameObject& object, const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.materials = {material};
}

void addLamps(engine::GameObject& body, const CarRecord& r) {
  engine::World& world = body.world();
  for (float side : {1.0f, -1.0f}) {
    // Mirrors a point across the car's middle: x 0.6 stays 0.6 on the first pass and becomes -0.6
    // on the second, with y and z unchanged.
    const auto place = [side](vec3 p) { return vec3{p.x * side, p.y, p.z}; };
    auto& head = world.createObject("HeadLight", &body.transform());
    head.transform().setLocalPosition(place(r.frontLight));
    head.transform().setLocalEulerAngles({8, 0, 0});
    auto& beam = head.addComponent<engine::Light>();
    beam.type = engine::LightType::Spot;
    beam.color = {1, 0.95f, 0.8f, 1};
    beam.intensity = 5.7f;
    beam.range = 45;
    beam.spotAngle = 50;
    auto& tail = world.createObject("TailGlow", &body.transform());
    // Forward is +z, so the glow sits 0.3 behind the tail lamp.
    tail.transform().setLocalPosition(place(r.rearLight) - vec3{0, 0, 0.3f});
    auto& glow = tail.addComponent<engine::Light>();
    glow.color = {1, 0.08f, 0.05f, 1};
    glow.intensity = 1.2f;
    glow.range = 4;
  }
  addNightFill(body, r);
}

}  // namespace

CarModel buildCarModel(engine::World& world, const CarRecord& r, int paint, bool lit) {
  const CarLook look(r);
  // An index outside the list takes the first paint, so with four paints both -1 and 4 give paint
  // 0; an empty list gives white.
  const vec4 colour = paint >= 0 && paint < static_cast<int>(r.paints.size())
                          ? r.paints[static_cast<std::size_t>(paint)]
                          : (r.paints.empty() ? vec4{1} : r.paints.front());
  CarModel model;
  model.root = &world.createObject(carTypeName(r.type));
  auto& body = world.createObject("Body", &model.root->transform());
  addRenderer(body, look.body(), engine::makeMaterial(colour));
  addRenderer(world.createObject("Trim", &body.transform()), look.trim(), engine::makeMaterial(vec4{1}));
  const vec4 decals = CarLook::darkDecalsOn(colour) ? vec4{0.06f, 0.06f, 0.07f, 1} : vec4{0.95f, 0.95f, 0.93f, 1};
  addRenderer(world.createObject("Decals", &body.transform()), look.decals(), engine::makeMaterial(decals));
  addRenderer(world.createObject("Lamps", &body.transform()), look.lamps(),
              engine::makeMaterial(vec4{1}, engine::Shading::Unlit));
  if (lit) addLamps(body, r);
  auto& shadow = world.createObject("Shadow", &model.root->transform());
  shadow.transform().setLocalPosition({0, 0.05f, 0});
  addRenderer(shadow, look.shadow(), engine::makeMaterial({0, 0, 0, 0.45f}, engine::Shading::Transparent));

  const engine::MeshPtr left = look.wheel(true), right = look.wheel(false);
  const engine::MaterialPtr tyre = engine::makeMaterial(vec4{1});
  const float x[] = {-r.wheelTrack, r.wheelTrack, -r.wheelTrack, r.wheelTrack};
  const float z[] = {r.wheelFront, r.wheelFront, r.wheelRear, r.wheelRear};
  for (std::size_t i = 0; i < 4; ++i) {
    auto& wheel = world.createObject("Wheel", &model.root->transform());
    wheel.transform().setLocalPosition({x[i], r.wheelRadius, z[i]});
    // Even places in the arrays are left wheels, so front and rear on one side share a mesh; the
    // order must match `CarModel::wheels`.
    addRenderer(wheel, i % 2 == 0 ? left : right, tyre);
    model.wheels[i] = &wheel;
  }
  model.wheelRadius = r.wheelRadius;
  return model;
}

}  // namespace content
