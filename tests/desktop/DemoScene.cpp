/*
 * Builds a fixed street scene, by day or by night, in the world of the current engine runtime, so
 * a runtime has to exist before the call. Small helpers place meshes and assemble cars from shared
 * parts, and the builder then adds light, fog, road, houses, traffic and a HUD on a layer of its
 * own. The returned struct holds plain pointers to things the world owns, so it must not be used
 * after that world is gone. Positions are constants, which lets tests look up known points on the
 * screen.
 */
#include "tests/desktop/DemoScene.h"

#include "content/meshes/Primitives.h"
#include "engine/core/Runtime.h"

namespace demo {

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;
namespace meshes = content::meshes;

// The position is local to the parent; without a parent it is a world position. Mesh and material
// are shared pointers, so many objects can show the same mesh, and editing it through one of them
// changes them all.
engine::GameObject& meshObject(const char* name, const engine::MeshPtr& mesh, const engine::MaterialPtr& material,
                               const vec3& position, engine::Transform* parent = nullptr) {
  engine::GameObject& object = engine::world().createObject(name, parent);
  object.transform().setLocalPosition(position);
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.materials = {material};
  return object;
}

// Built once and handed to each car, so all five share these meshes and materials. Only the body
// paint is made per car.
struct CarParts {
  engine::MeshPtr body = meshes::box({1.8f, 0.62f, 4.3f}, 0.12f);
  engine::MeshPtr cabin = meshes::taperedBox({1.7f, 0.55f, 2.2f}, {1.4f, 1.5f}, -0.15f);
  engine::MeshPtr wheel = meshes::wheel(0.36f, 0.28f);
  engine::MeshPtr lamp = meshes::box({0.36f, 0.14f, 0.05f}, 0.02f);
  engine::MaterialPtr glass = engine::makeMaterial({0.08f, 0.1f, 0.14f, 1});
  engine::MaterialPtr wheelPaint = engine::makeMaterial({1, 1, 1, 1});
  engine::MaterialPtr tail = engine::makeMaterial({0.9f, 0.05f, 0.05f, 1}, engine::Shading::Unlit);
  engine::MaterialPtr head = engine::makeMaterial({1, 0.97f, 0.85f, 1}, engine::Shading::Unlit);
};

// The position is the point on the road under the car; the parts hang from the root at local
// offsets. Head lights are created only by night and only when a scene is given to collect them.
engine::GameObject& car(const CarParts& parts, const vec4& paint, const vec3& position, bool night, DemoScene* scene) {
  engine::GameObject& root = engine::world().createObject("Car");
  root.transform().setPosition(position);
  auto paintMaterial = engine::makeMaterial(paint);
  paintMaterial->setColor("_ReflectColor", vec4{night ? 0.025f : 0.1f});
  meshObject("Body", parts.body, paintMaterial, {0, 0.68f, 0}, &root.transform());
  // The body is 0.62 high around 0.68 and so ends at 0.99; the cabin is 0.55 high around 1.26 and
  // starts at 0.985, so the two overlap slightly and leave no gap.
  meshObject("Cabin", parts.cabin, parts.glass, {0, 1.26f, -0.2f}, &root.transform());
  int index = 0;
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.35f, 1.4f}) {
      engine::GameObject& w = meshObject("Wheel", parts.wheel, parts.wheelPaint, {x, 0.36f, z}, &root.transform());
      // The four wheels get 0, 37, 74 and 111 degrees, so no two stand alike.
      w.transform().setLocalEulerAngles({static_cast<float>(37 * index++), 0, 0});  // caught mid-turn
    }
  }
  for (float x : {-0.65f, 0.65f}) {
    // The body ends 2.15 from the centre. A lamp 0.05 deep at 2.16 reaches 2.185, so it stands out
    // of the panel instead of being buried in it.
    meshObject("TailLamp", parts.lamp, parts.tail, {x, 0.8f, -2.16f}, &root.transform());
    meshObject("HeadLamp", parts.lamp, parts.head, {x, 0.76f, 2.16f}, &root.transform());
  }
  if (night && scene) {
    for (float x : {-0.65f, 0.65f}) {
      engine::GameObject& beam = engine::world().createObject("HeadLight", &root.transform());
      beam.transform().setLocalPosition({x, 0.8f, 2.3f});
      // Tilted down by 8 degrees from a height of 0.8, the middle of the beam meets the road about
      // 5.7 units ahead of the lamp (0.8 / tan 8°).
      beam.transform().setLocalEulerAngles({8, 0, 0});
      auto& light = beam.addComponent<engine::Light>();
      light.type = engine::LightType::Spot;
      light.color = {1, 0.95f, 0.8f, 1};
      light.intensity = 2.2f;
      light.range = 45;
      light.spotAngle = 50;
      // The lights are kept so that a caller can switch them off and compare the road with and
      // without them.
      scene->headLights.push_back(&light);
    }
  }
  return root;
}

}  // namespace

DemoScene buildDemoScene(bool night, float barFill) {
  DemoScene scene;
  engine::Environment& environment = engine::Runtime::current().environment();
  environment.fog = true;
  environment.ambient = night ? vec4{0.05f, 0.06f, 0.09f, 1} : vec4{0.42f, 0.45f, 0.5f, 1};
  environment.fogColor = night ? vec4{0.02f, 0.025f, 0.05f, 1} : vec4{0.62f, 0.74f, 0.86f, 1};
  environment.fogStart = night ? 40.0f : 60.0f;
  environment.fogEnd = night ? 220.0f : 380.0f;

  engine::GameObject& cameraObject = engine::world().createObject("Main Camera");
  cameraObject.transform().setPosition({7.5f, 4.2f, -6.5f});
  cameraObject.transform().lookAt({9.0f, 1.0f, 18.0f});
  scene.mainCamera = &cameraObject.addComponent<engine::Camera>();
  scene.mainCamera->fieldOfView = 60;
  scene.mainCamera->farClip = 500;
  // The background has the fog's colour, so distant things fade into the sky without a visible
  // edge.
  scene.mainCamera->backgroundColor = environment.fogColor;
  // Every layer but the HUD's; the GUI camera below uses the exact opposite mask, so no object is
  // drawn by both.
  scene.mainCamera->cullingMask = ~(1u << kGuiLayer);

  engine::GameObject& sun = engine::world().createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  auto& sunLight = sun.addComponent<engine::Light>();
  sunLight.type = engine::LightType::Directional;
  sunLight.color = night ? vec4{0.5f, 0.6f, 0.9f, 1} : vec4{1, 0.96f, 0.88f, 1};
  sunLight.intensity = night ? 0.12f : 0.95f;

  // The road from x = 0 to 20, with fields beside it.
  meshObject("Road", meshes::plane({20, 400}, 8), engine::makeMaterial({0.22f, 0.22f, 0.24f, 1}), {10, 0, 180});
  auto grass = engine::makeMaterial({0.28f, 0.5f, 0.2f, 1});
  const engine::MeshPtr field = meshes::plane({120, 400}, 4);
  meshObject("Field", field, grass, {-61, -0.02f, 180});
  meshObject("Field", field, grass, {81, -0.02f, 180});
  const engine::MeshPtr dash = meshes::box({0.18f, 0.02f, 3.0f});
  auto paint = engine::makeMaterial({0.92f, 0.92f, 0.88f, 1});
  for (float x : {5.0f, 10.0f, 15.0f}) {
    // Dashes are 3 long and start every 9, leaving gaps of 6. The three rows split the 20 wide
    // road into four lanes of 5. At a height of 0.01 a dash 0.02 thick has its top just above the
    // road's surface, so the two don't compete for the same depth.
    for (float z = -10; z < 380; z += 9) meshObject("Dash", dash, paint, {x, 0.01f, z});
  }
  const engine::MeshPtr kerb = meshes::box({0.3f, 0.15f, 400}, 0.03f);
  meshObject("Kerb", kerb, paint, {-0.15f, 0.07f, 180});
  meshObject("Kerb", kerb, paint, {20.15f, 0.07f, 180});
  const engine::MeshPtr house = meshes::box({8, 6, 10}, 0.2f);
  const engine::MeshPtr roof = meshes::taperedBox({8.4f, 2.5f, 10.4f}, {0.6f, 10.4f});
  auto wall = engine::makeMaterial({0.85f, 0.8f, 0.7f, 1});
  auto tiles = engine::makeMaterial({0.6f, 0.2f, 0.15f, 1});
  for (float z = 20; z < 300; z += 45) {
    for (float x : {-12.0f, 32.0f}) {
      meshObject("House", house, wall, {x, 3, z});
      // The house is 6 high, and a roof 2.5 high centred at 7.25 starts exactly at 6, on top of
      // the walls.
      meshObject("Roof", roof, tiles, {x, 7.25f, z});
    }
  }

  const CarParts parts;
  // The middle of the second lane, which spans x = 5 to 10. With half a length of 2.15 the tail
  // ends at z = -0.15, facing the camera behind it.
  scene.playerCar = &car(parts, {0.85f, 0.1f, 0.08f, 1}, {7.5f, 0, 2}, night, &scene);
  const vec4 paints[] = {{0.1f, 0.3f, 0.8f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.9f, 0.9f, 0.92f, 1}, {0.1f, 0.5f, 0.3f, 1}};
  const vec3 traffic[] = {{12.5f, 0, 22}, {2.5f, 0, 35}, {17.5f, 0, 50}, {7.5f, 0, 70}};
  // No scene is passed, so the traffic has glowing lamp boxes but casts no beams, and headLights
  // holds the player's two lights alone.
  for (int i = 0; i < 4; ++i) car(parts, paints[i], traffic[i], night, nullptr);

  if (night) {
    const engine::MeshPtr pole = meshes::cylinder(0.12f, 8, 10);
    const engine::MeshPtr globe = meshes::sphere(0.35f);
    auto metal = engine::makeMaterial({0.4f, 0.42f, 0.45f, 1});
    auto glow = engine::makeMaterial({1, 0.85f, 0.55f, 1}, engine::Shading::Unlit);
    for (float z = 10; z < 200; z += 30) {
      meshObject("Pole", pole, metal, {-0.8f, 4, z});
      // The globe sits at 8, the top of a pole 8 high centred at 4, and carries the point light
      // itself.
      engine::GameObject& lamp = meshObject("RoadLight", globe, glow, {-0.8f, 8, z});
      auto& light = lamp.addComponent<engine::Light>();
      light.type = engine::LightType::Point;
      light.color = {1, 0.8f, 0.5f, 1};
      light.intensity = 1.4f;
      light.range = 22;
    }
  }

  // The HUD, far below the road.
  engine::GameObject& guiObject = engine::world().createObject("GUI Camera");
  guiObject.transform().setPosition({0, -1000, -10});
  scene.guiCamera = &guiObject.addComponent<engine::Camera>();
  scene.guiCamera->orthographic = true;
  scene.guiCamera->orthographicSize = 5;
  scene.guiCamera->depth = 1;
  // Clearing here would wipe the road picture that the main camera has already drawn under the
  // HUD.
  scene.guiCamera->clearColor = false;
  scene.guiCamera->cullingMask = 1u << kGuiLayer;
  // The layer is set on one object at a time, so each HUD part has to pass through here; one left
  // out would be missed by the GUI camera. Returning the pointer lets the call wrap a creation.
  auto onGui = [](engine::GameObject& object) { object.setLayer(kGuiLayer); return &object; };

  engine::GameObject& panel = *onGui(engine::world().createObject("Panel"));
  panel.transform().setPosition({-5.3f, -996.0f, 0.5f});
  auto& panelSprite = panel.addComponent<engine::SpriteRenderer>();
  panelSprite.size = {5.6f, 1.6f};
  panelSprite.color = {0, 0, 0, 0.55f};
  scene.scoreLabel = onGui(engine::world().createObject("LabelScore"));
  // The text is at z = 0 and the panel at 0.5, farther from the camera at -10, so the letters lie
  // in front of it.
  scene.scoreLabel->transform().setPosition({-7.8f, -995.5f, 0});
  auto& score = scene.scoreLabel->addComponent<engine::TextMesh>();
  score.text = "SCORE 12,345";
  score.characterSize = 0.8f;
  score.anchor = engine::TextAnchor::UpperLeft;
  engine::GameObject& speed = *onGui(engine::world().createObject("LabelSpeed"));
  speed.transform().setPosition({6.5f, -1003.6f, 0});
  auto& speedText = speed.addComponent<engine::TextMesh>();
  speedText.text = "187 KPH";
  speedText.characterSize = 1.2f;
  speedText.bold = true;
  speedText.anchor = engine::TextAnchor::LowerRight;
  speedText.color = {1, 0.85f, 0.2f, 1};

  const engine::MeshPtr barMesh = meshes::quad({4, 0.4f});
  onGui(meshObject("BarBack", barMesh, engine::makeMaterial({0.1f, 0.1f, 0.1f, 1}, engine::Shading::Unlit), {5.5f, -995.6f, 0.2f}));
  auto fill = engine::makeMaterial({0.1f, 0.9f, 0.2f, 1}, engine::Shading::Unlit);
  // The filled share of the length: 0.6 of a bar 4 long colours 2.4 units, from -2 to 0.4 around
  // its centre. The dark back, 0.2 farther away, shows in the rest.
  fill->setFloat("_Width", barFill);
  scene.bar = onGui(meshObject("Bar", barMesh, fill, {5.5f, -995.6f, 0}));
  return scene;
}

}  // namespace demo
