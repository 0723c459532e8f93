/*
 * Turns each car record into a template that builds a complete car for play: collider, rigid body,
 * engine sound, controller, wheels, lights, damage and shadow. The first build of a type makes its
 * kit of meshes and materials, which later builds from that template share. buildCar then adds
 * components to the root, hangs the visible parts below it and hands references to them to
 * CarController and CarDamage, so an object has to exist before it is wired up. Night lamps depend
 * on the configuration and the world at the time of the build.
 */
#include "content/vehicles/PlayerCarTemplates.h"

#include <memory>
#include <string>

#include "content/sounds/SoundClips.h"
#include "content/vehicles/CarData.h"
#include "content/vehicles/CarLook.h"
#include "content/vehicles/CarNightFill.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderers.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"
#include "game/screens/GuiCarSelection.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarDamage.h"
#include "game/vehicles/CarShadowController.h"

namespace content {

namespace {

using engine::vec3;
using engine::vec4;

constexpr float kHeadLightIntensity = 5.7f;  // what a damaged lamp flickers back to
constexpr float kEngineVolume = 0.45f;       // under the music: a steady tone fills a mix fast

// What every instance of one car type shares: the tuning, the meshes (the body mesh
// is copied per car when it starts, since dents edit it) and the paints.
struct CarKit {
  CarRecord record;
  engine::MeshPtr body, trim, decals, lamps, shadow, leftWheel, rightWheel;
  std::vector<engine::MaterialPtr> paints;
  engine::MaterialPtr racePaint, trimPaint, lampPaint, shadowPaint, wheelPaint, lightDecals, darkDecals;
};

std::shared_ptr<const CarKit> makeKit(CarRecord record) {
  auto kit = std::make_shared<CarKit>();
  const CarLook look(record);
  kit->body = look.body();
  kit->trim = look.trim();
  kit->decals = look.decals();
  kit->lamps = look.lamps();
  kit->shadow = look.shadow();
  kit->leftWheel = look.wheel(true);
  kit->rightWheel = look.wheel(false);
  const std::string name = carTypeName(record.type);
  // Paint `i` of the kit is paint `i` of the record; `decalPaint` looks up the player's choice by
  // the same index, so the order has to stay.
  for (std::size_t i = 0; i < record.paints.size(); ++i) {
    kit->paints.push_back(
        engine::makeMaterial(record.paints[i], engine::Shading::Lit, name + " paint " + std::to_string(i)));
  }
  kit->racePaint = engine::makeMaterial(record.racePaint, engine::Shading::Lit, name + " race paint");
  kit->trimPaint = engine::makeMaterial(vec4{1});  // the trim's colours are in its vertices
  kit->lightDecals = engine::makeMaterial({0.95f, 0.95f, 0.93f, 1});
  kit->darkDecals = engine::makeMaterial({0.06f, 0.06f, 0.07f, 1});
  kit->lampPaint = engine::makeMaterial(vec4{1}, engine::Shading::Unlit);
  kit->shadowPaint = engine::makeMaterial({0, 0, 0, 0.45f}, engine::Shading::Transparent);
  kit->wheelPaint = engine::makeMaterial(vec4{1});
  // Moved last, because `look` keeps a reference to `record` and the paint loop reads it; moving
  // it earlier would build meshes and paints from emptied lists.
  kit->record = std::move(record);
  return kit;
}

engine::MeshRenderer& addRenderer(engine::GameObject& object, const engine::MeshPtr& mesh,
                                  const engine::MaterialPtr& material) {
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.materials = {material};
  return renderer;
}

// Gives each corner two sibling objects, one with the collider and one with the mesh, and stores
// both in the controller's slot for that corner. Being separate, the visible wheel can turn and
// travel without moving its collider.
void addWheels(engine::GameObject& root, const CarKit& kit, CarController& car) {
  const CarRecord& r = kit.record;
  struct Corner {
    const char* name;
    float x, z;
    bool front, left;
    CarController::Wheel* wheel;
  };
  const Corner corners[] = {{"FL", -r.wheelTrack, r.wheelFront, true, true, &car.wheelFL},
                            {"FR", r.wheelTrack, r.wheelFront, true, false, &car.wheelFR},
                            {"RL", -r.wheelTrack, r.wheelRear, false, true, &car.wheelRL},
                            {"RR", r.wheelTrack, r.wheelRear, false, false, &car.wheelRR}};
  auto& world = root.world();
  for (const Corner& corner : corners) {
    const vec3 at{corner.x, r.wheelHeight, corner.z};
    auto& holder = world.createObject(std::string("WheelCollider") + corner.name, &root.transform());
    holder.transform().setLocalPosition(at);
    auto& collider = holder.addComponent<engine::WheelCollider>();
    collider.setRadius(r.wheelRadius);
    collider.setSuspensionDistance(r.suspensionDistance);
    // A bigger wheel is heavier: a radius of 0.35 gives a mass of 34. The spring's first two
    // values grow with the car's mass instead, so a car of 1000 gets 60000 and 6000.
    collider.setMass(20 + r.wheelRadius * 40);
    // Stiff enough for the car's weight to sit mid-travel.
    collider.setSuspensionSpring({r.mass * 60, r.mass * 6, 0.5f});
    collider.setForwardFriction({r.forwardGrip, 1});
    collider.setSidewaysFriction({r.sidewaysGrip, 1});

    auto& visible = world.createObject(std::string("Wheel") + corner.name, &root.transform());
    visible.transform().setLocalPosition(at);
    addRenderer(visible, corner.left ? kit.leftWheel : kit.rightWheel, kit.wheelPaint);
    corner.wheel->transform = visible;
    corner.wheel->collider = collider;
    corner.wheel->isFront = corner.front;
    corner.wheel->isLeft = corner.left;
  }
}

void addLights(engine::GameObject& body, const CarRecord& r, CarController& car) {
  auto& world = body.world();
  const char* sides[] = {"R", "L"};
  for (int i = 0; i < 2; ++i) {
    auto& head = world.createObject(std::string("HeadLight") + sides[i], &body.transform());
    // The record's own position serves the right-hand lamp and its mirror image the left, so both
    // of the controller's light lists run right, then left.
    head.transform().setLocalPosition(i == 0 ? r.frontLight : mirrored(r.frontLight));
    head.transform().setLocalEulerAngles({8, 0, 0});  // a little down onto the road
    auto& headLight = head.addComponent<engine::Light>();
    headLight.type = engine::LightType::Spot;
    headLight.color = {1, 0.95f, 0.8f, 1};
    headLight.intensity = kHeadLightIntensity;
    headLight.range = 45;
    headLight.spotAngle = 50;
    car.frontLights.emplace_back(&headLight);

    auto& rear = world.createObject(std::string("RearLight") + sides[i], &body.transform());
    rear.transform().setLocalPosition(i == 0 ? r.rearLight : mirrored(r.rearLight));
    auto& rearLight = rear.addComponent<engine::Light>();
    // Black and switched off, so the intensity and range below show nothing until a colour is set
    // and the light is enabled.
    rearLight.color = {0, 0, 0, 1};
    rearLight.intensity = 2;
    rearLight.range = 5;
    rearLight.setEnabled(false);
    car.rearLights.emplace_back(&rearLight);
  }
}

// Stripes and race numbers stand out from the paint the player picked for this car.
const engine::MaterialPtr& decalPaint(const CarKit& kit) {
  const auto& paints = kit.record.paints;
  const int chosen = Configuration::Instance().getPlayerCarColor(kit.record.type);
  // A choice outside the list falls back to the first paint: with four paints, 4 and -1 both give
  // paint 0. The list must hold at least one paint, since `front()` on an empty one is undefined.
  const vec4 paint = chosen >= 0 && chosen < static_cast<int>(paints.size()) ? paints[static_cast<std::size_t>(chosen)]
                                                                             : paints.front();
  // Both materials belong to the kit, so the returned reference is good only as long as the kit
  // is.
  return CarLook::darkDecalsOn(paint) ? kit.darkDecals : kit.lightDecals;
}

// At night a car in a run shows its tail lamps on the road behind it and catches the
// glow of the road: without them it is a dark shape on a dark road.
void addNightLights(engine::GameObject& body, const CarRecord& r) {
  auto& world = body.world();
  // Checked once, at build time: the Game object has to be in the world already, and a car built
  // by day or outside a run gets neither glow nor fill.
  if (!Configuration::Instance().getNightMode() || !world.find(ObjectNames::Game)) return;
  for (int i = 0; i < 2; ++i) {
    auto& glow = world.createObject(i == 0 ? "TailGlowR" : "TailGlowL", &body.transform());
    glow.transform().setLocalPosition((i == 0 ? r.rearLight : mirrored(r.rearLight)) - vec3{0, 0, 0.3f});
    auto& light = glow.addComponent<engine::Light>();
    light.color = {1, 0.08f, 0.05f, 1};
    light.intensity = 1.2f;
    light.range = 4;
  }
  addNightFill(body, r);
}

void buildCar(engine::GameObject& root, const CarKit& kit) {
  const CarRecord& r = kit.record;
  const CarLook look(r);
  auto& world = root.world();
  root.setTag(ObjectTags::PlayerCar);

  // The box holds the wheel centres, so that no ray from a wheel meets its own car.
  auto& box = root.addComponent<engine::BoxCollider>();
  // With a body bottom of 0.4 and a roof at 1.4, the box runs from 0.3 to 1.4: its centre is at
  // 0.85 and its height is 1.1.
  const float bottom = look.bodyBottom() - 0.1f;
  box.setCenter({0, (bottom + look.roofHeight()) * 0.5f, 0});
  box.setSize({r.bodySize.x, look.roofHeight() - bottom, r.bodySize.z});
  root.addComponent<engine::Rigidbody>().setMass(r.mass);

  auto& sound = root.addComponent<engine::AudioSource>();
  sound.clip =
      sounds::SoundClips::carEngine(sounds::EngineNote::of(r.maxRPM, static_cast<int>(r.gearRatios.size()), r.mass));
  sound.loop = true;
  sound.volume = kEngineVolume;

  auto& car = root.addComponent<CarController>();
  car._carType = r.type;
  car.engine.gearRatios = r.gearRatios;
  car.engine._force = r.force;
  car.engine.minRPM = r.minRPM;
  car.engine._maxRPM = r.maxRPM;
  car.breakSystem._breakForce = r.breakForce;
  car.handling._handlingForce = r.handlingForce;
  // These materials are shared with other cars built from the kit: giving a renderer another
  // material changes one car, while editing a material changes them all.
  car._pinturas = kit.paints;
  car._pinturaIACarRace = kit.racePaint;
  // Needs the controller to exist, as it fills in its four wheel slots.
  addWheels(root, kit, car);

  auto& body = world.createObject("Body", &root.transform());
  // The body starts in the first paint whatever the player chose, while the decals below already
  // suit the chosen one; the controller gets both the renderer and the list of paints.
  auto& bodyRenderer = addRenderer(body, kit.body, kit.paints.front());
  car._playerCarBody = body;
  car._body = bodyRenderer;
  auto& trim = world.createObject("Trim", &body.transform());
  auto& trimRenderer = addRenderer(trim, kit.trim, kit.trimPaint);
  auto& decals = world.createObject("Decals", &body.transform());
  auto& decalRenderer = addRenderer(decals, kit.decals, decalPaint(kit));
  auto& lamps = world.createObject("Lamps", &body.transform());
  addRenderer(lamps, kit.lamps, kit.lampPaint).castShadows = false;
  addLights(body, r, car);
  addNightLights(body, r);

  auto& damage = root.addComponent<CarDamage>();
  damage._Car = car;
  // Panels, trim and stripes are listed together so that they can dent together; lamps, wheels and
  // shadow are left out.
  damage.optionalMeshList = {bodyRenderer, trimRenderer, decalRenderer};
  // Dents a hand deep that lean in towards the car's middle: a contact on the skin
  // pushed straight away from itself would lift the panels around it outwards.
  damage.maxMoveDelta = 0.45f;
  damage.demolutionRange = 0.6f;
  damage.impactDirManipulator = 0.7f;

  auto& shadow = world.createObject("Shadow", &root.transform());
  shadow.setTag(ObjectTags::CarShadow);
  shadow.transform().setLocalPosition({0, 0.05f, 0});
  // This mesh is itself the shadow, so it must not cast another.
  addRenderer(shadow, kit.shadow, kit.shadowPaint).castShadows = false;
  shadow.addComponent<CarShadowController>();
}

}  // namespace

const std::array<ePlayerCarType, 14>& carSelectionOrder() { return GuiCarSelection::orderCarType(); }

std::vector<TemplatesList::PlayerCarTemplate> playerCarTemplates() {
  std::vector<TemplatesList::PlayerCarTemplate> templates;
  for (const CarRecord& record : loadCarData()) {
    const ePlayerCarType type = record.type;
    // Made at the car's first build: a run builds one car of the fourteen.
    auto kit = std::make_shared<std::shared_ptr<const CarKit>>();
    templates.push_back({type, engine::makeTemplate(carTypeName(type), [kit, record](engine::GameObject& root) {
                           // The outer pointer is one slot shared by every copy of this function,
                           // so the first build fills it and later builds find it full. The record
                           // is captured by value, so a build does not depend on the loop's list
                           // still existing.
                           if (!*kit) *kit = makeKit(record);
                           buildCar(root, **kit);
                         })});
  }
  return templates;
}

}  // namespace content
