/*
 * Sets up the two halves of the world side: a registry template filled with road pieces, cars,
 * effects and the cow, and the objects a run scene starts with. Both read the road data for
 * themselves, so pieces, gate, camera and lamps agree on the road's width as long as the file is
 * unchanged. Day or night is chosen once per run, and that choice sets the sky, the light and the
 * fog, and decides whether road lamps are built.
 */
#include "content/world/WorldTemplates.h"

#include "content/vehicles/PlayerCarTemplates.h"
#include "content/world/CameraData.h"
#include "content/world/CheckpointGate.h"
#include "content/world/CowTemplate.h"
#include "content/world/EffectTemplates.h"
#include "content/world/RoadData.h"
#include "content/world/RoadLights.h"
#include "content/world/RoadPieceTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/ObjectNames.h"
#include "game/world/CameraController.h"
#include "game/world/Checkpoint.h"
#include "game/world/TemplatesList.h"

namespace content {

namespace {

constexpr float kFirstCheckpointZ = 8000;
// A piece is laid only when the car enters the one before it, so the road may end
// as close as one piece ahead: the fog closes before that.
constexpr float kViewDistance = 900;

// Values follow the field order of SkyLook: the last two are where the fog starts and closes, and
// the closing distance must stay below kViewDistance so that the far clip is hidden.
const SkyLook kDay{{0.55f, 0.72f, 0.92f, 1}, {0.5f, 0.5f, 0.55f, 1}, {1, 0.97f, 0.9f, 1}, 1.0f, 150, 400};
const SkyLook kNight{{0.02f, 0.03f, 0.07f, 1}, {0.08f, 0.09f, 0.14f, 1}, {0.55f, 0.6f, 0.8f, 1}, 0.15f, 60, 300};

CameraController& buildMainCamera(engine::World& world, const CameraData& data, const SkyLook& sky, float roadWidth) {
  engine::GameObject& object = world.createObject(ObjectNames::MainCamera);
  auto& view = object.addComponent<engine::Camera>();
  view.fieldOfView = data.fieldOfView;
  view.farClip = kViewDistance;
  view.backgroundColor = sky.background;
  auto& camera = object.addComponent<CameraController>();
  camera.Camaras = data.presets;
  // Starts over the middle of the road at the first preset's height, so the presets must not be
  // empty.
  object.transform().setPosition({roadWidth / 2, data.presets[0].Altura, 0});
  return camera;
}

void buildSky(engine::World& world, const SkyLook& sky) {
  engine::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.color = sky.sunColour;
  light.intensity = sky.sunIntensity;

  engine::Environment& environment = engine::Runtime::current().environment();
  environment.ambient = sky.ambient;
  environment.fog = true;
  // Fog and camera background share one colour, so the far end of the road fades into the sky
  // without a visible edge.
  environment.fogColor = sky.background;
  environment.fogStart = sky.fogStart;
  environment.fogEnd = sky.fogEnd;
}

}  // namespace

const SkyLook& skyLook(bool night) { return night ? kNight : kDay; }

engine::TemplatePtr templatesListTemplate() {
  // Read before the template is made, so a broken file throws here and not while the registry is
  // being built.
  const RoadData road = loadRoadData();
  std::vector<TemplatesList::PlayerCarTemplate> cars = playerCarTemplates();
  return engine::makeTemplate(ObjectNames::TemplatesList, [road, cars](engine::GameObject& root) {
    root.setTag(ObjectTags::TemplatesList);
    auto& registry = root.addComponent<TemplatesList>();
    fillRoadPieces(registry, road);
    registry.PlayerCars = cars;
    registry.SkidMark = skidMarkTemplate();
    registry.Spark = sparkTemplate();
    registry.CarFlames = carFlamesTemplate();
    registry.CarNitroFlames = carNitroFlamesTemplate();
    registry.Rain = rainTemplate();
    registry._CowHD = cowTemplate();
  });
}

RunWorld buildRunWorld(bool night) {
  // Both files are loaded before the first object is created, so a failed load leaves no
  // half-built scene behind.
  const RoadData road = loadRoadData();
  const CameraData cameraData = loadCameraData();
  engine::World& world = engine::world();
  const SkyLook& sky = skyLook(night);

  RunWorld built;
  built.camera = &buildMainCamera(world, cameraData, sky, road.roadWidth);
  built.checkpoint = &buildCheckpointGate(world, road.roadWidth);
  built.checkpoint->transform().setPosition({road.roadWidth / 2, 0, kFirstCheckpointZ});
  if (night) buildRoadLights(world, road);
  buildSky(world, sky);
  return built;
}

}  // namespace content
