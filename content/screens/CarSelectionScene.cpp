#include "content/screens/CarSelectionScene.h"

#include <algorithm>
#include <array>

#include "content/LongLivedObjects.h"
#include "content/data/DataFile.h"
#include "content/meshes/Primitives.h"
#include "content/screens/MenuParts.h"
#include "content/screens/ScreenSpace.h"
#include "content/vehicles/CarData.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/common/ObjectNames.h"
#include "game/screens/GuiCarSelection.h"
#include "game/screens/KeepHorizontalView.h"
#include "game/screens/LevelBar.h"
#include "game/screens/ScreenAnchor.h"
#include "game/vehicles/CarController.h"

namespace content {

namespace {
using engine::vec2;
using engine::vec3;
using engine::vec4;
using namespace menus;

constexpr float kBarWidth = 2.4f;
// The bars start a little below the weakest car's level, so that it still shows.
constexpr float kBarHeadroom = 0.85f;

struct BarEnds {
  float min = 1e9f;
  float max = 0;
  void take(float level, float maxLevel) {
    min = std::min(min, level * kBarHeadroom);
    max = std::max(max, maxLevel);
  }
};

// Every car fits its bars: the ends come from the cars' data through the game's own
// upgrade arithmetic.
std::array<BarEnds, 3> barEnds(const std::vector<CarRecord>& cars) {
  std::array<BarEnds, 3> ends;
  for (const CarRecord& car : cars) {
    CarController::Engine engine;
    engine._maxRPM = car.maxRPM;
    CarController::Handling handling;
    handling._handlingForce = car.handlingForce;
    CarController::BreakSystem brakes;
    brakes._breakForce = car.breakForce;
    ends[0].take(engine.getLevel(), engine.getMaxLevel());
    ends[1].take(handling.getLevel(), handling.getMaxLevel());
    ends[2].take(brakes.getLevel(), brakes.getMaxLevel());
  }
  for (const BarEnds& end : ends) {
    if (!(end.max > end.min)) throw DataFileError("data/cars.json: the upgrade bars' two ends must differ");
  }
  return ends;
}
constexpr float kBarHeight = 0.26f;

void buildShowroom(engine::World& world) {
  engine::GameObject& cameraObject = world.createObject(ObjectNames::MainCamera);
  cameraObject.transform().setPosition({0, 3.0f, -8.5f});
  cameraObject.transform().setEulerAngles({14, 0, 0});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.fieldOfView = 45;
  camera.farClip = 200;
  camera.backgroundColor = {0.07f, 0.08f, 0.12f, 1};
  camera.cullingMask &= ~(1u << kScreenLayer);
  cameraObject.addComponent<KeepHorizontalView>().fieldOfView = camera.fieldOfView;

  engine::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({45, 30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 1.1f;
  engine::Runtime::current().environment() = engine::Environment{};

  engine::GameObject& floor = world.createObject("Floor");
  floor.transform().setPosition({0, -0.35f, 0});
  auto& floorLook = floor.addComponent<engine::MeshRenderer>();
  floorLook.mesh = meshes::box({400, 0.2f, 400});
  floorLook.materials = {engine::makeMaterial({0.16f, 0.17f, 0.2f, 1})};

  // The turntable the car drops onto and turns with.
  engine::GameObject& base = world.createObject("Base");
  auto& baseLook = base.addComponent<engine::MeshRenderer>();
  baseLook.mesh = meshes::cylinder(3.6f, 0.3f, 48);
  baseLook.materials = {engine::makeMaterial({0.32f, 0.34f, 0.4f, 1})};
  base.addComponent<engine::BoxCollider>().setSize({6.4f, 0.3f, 6.4f});
}

LevelBar& levelBar(engine::GameObject& parent, const std::string& caption, float y, float minLevel, float maxLevel) {
  engine::GameObject& row = group(parent, "Bar" + caption, {0, y});
  auto& bar = row.addComponent<LevelBar>();
  bar._nombre = caption;
  bar._minLevel = minLevel;
  bar._maxLevel = maxLevel;
  auto& name = label(row, "Caption", "", {-2.2f, 0}, 0.3f, kDimTextColour);
  name.anchor = engine::TextAnchor::MiddleLeft;
  bar._labelNombre = &name;
  panel(row, "Back", {-0.5f + kBarWidth / 2, 0}, {kBarWidth + 0.08f, kBarHeight + 0.08f}, {0, 0, 0, 0.6f}, -3);
  // Left-anchored images: each object sits at the bar's start and its sprite half a
  // bar to the right, so the horizontal scale stretches it from the start.
  auto image = [&](const std::string& name, const vec4& colour, int order) {
    engine::GameObject& holder = group(row, name, {-0.5f, 0});
    panel(holder, "Fill", {kBarWidth / 2, 0}, {kBarWidth, kBarHeight}, colour, order);
    return &holder;
  };
  bar._imgMaxLevel = image("MaxLevel", {0.3f, 0.32f, 0.4f, 1}, -2);
  bar._imgNextLevel = image("NextLevel", {0.45f, 0.75f, 0.45f, 1}, -1);
  bar._imgLevel = image("Level", {0.98f, 0.78f, 0.2f, 1}, 0);
  return bar;
}

engine::TextMesh& price(engine::GameObject& parent, const std::string& name, float y) {
  auto& text = label(parent, name, "", {3.05f, y}, 0.3f);
  text.anchor = engine::TextAnchor::MiddleRight;
  return text;
}

// A group object that shows or hides a button of another name (the screen's upgrade
// and buy controls).
engine::GameObject& upgradeButton(engine::GameObject& parent, const std::string& groupName,
                                  const std::string& buttonName, float y) {
  engine::GameObject& holder = group(parent, groupName, {3.7f, y});
  button(holder, buttonName, "+", vec2{0}, {0.9f, 0.55f}, kAccentColour, 0.45f);
  return holder;
}

engine::TemplatePtr confirmationTemplate() {
  return engine::makeTemplate("GuiConfirm", [](engine::GameObject& root) {
    engine::GameObject& dialog = root.world().createObject(ObjectNames::ConfirmDialog, &root.transform());
    dialog.setLayer(kScreenLayer);
    dialog.transform().setLocalPosition(kScreenPlane + vec3{0, 0, -1});
    auto& placed = dialog.addComponent<ScreenAnchor>();
    placed.referenceHalfWidth = kHalfWidth;
    panel(dialog, "Panel", vec2{0}, {8, 3.6f}, {0.02f, 0.03f, 0.06f, 0.96f});
    label(dialog, ObjectNames::ConfirmQuestion, "Are you sure?", {0, 0.8f}, 0.45f).bold = true;
    button(dialog, "btn_confirm_yes", "YES", {-1.6f, -0.7f}, {2.6f, 0.9f}, kAccentColour);
    button(dialog, "btn_confirm_no", "NO", {1.6f, -0.7f}, {2.6f, 0.9f});
  });
}

}  // namespace

void buildCarSelectionScene() {
  buildLongLivedWhenMissing();
  engine::World& world = engine::world();
  buildShowroom(world);
  guiCamera(false);

  engine::GameObject& root = screenRoot("GuiCarSelection");
  auto& garage = root.addComponent<GuiCarSelection>();
  garage._base = world.find("Base");
  garage._confirmTemplate = confirmationTemplate();
  const std::vector<CarRecord> cars = loadCarData();
  for (std::size_t i = 0; i < cars.size() && i < garage._carNames.size(); ++i) garage._carNames[i] = cars[i].name;

  // Behind every button: dragging here turns the car.
  engine::GameObject& turning = layout(root, "Middle", vec2{0});
  engine::GameObject& area = group(turning, "area_rotation", {0, 0.3f});
  area.transform().setLocalPosition({0, 0.3f, 0.15f});
  area.addComponent<engine::BoxCollider>().setSize({10, 6, 0.1f});
  button(turning, "btn_left", "<", {-7.2f, 0.3f}, {1.2f, 1.6f}, kButtonColour, 0.8f);
  button(turning, "btn_right", ">", {7.2f, 0.3f}, {1.2f, 1.6f}, kButtonColour, 0.8f);

  engine::GameObject& top = layout(root, "Top", {0, 1});
  garage.LabelCarName = &label(top, "LabelCarName", "", {0, -0.8f}, 0.8f);
  garage.LabelCarName->bold = true;
  engine::GameObject& topLeft = layout(root, "TopLeft", {-1, 1});
  button(topLeft, "btn_back", "BACK", {1.6f, -0.7f}, {2.4f, 0.8f});
  engine::GameObject& topRight = layout(root, "TopRight", {1, 1});
  panel(topRight, "CoinsPanel", {-2.1f, -0.7f}, {3.6f, 0.8f}, {0, 0, 0, 0.55f});
  label(topRight, "CoinsCaption", "COINS", {-3.3f, -0.7f}, 0.28f, kDimTextColour);
  auto& money = label(topRight, "LabelMoney", "0", {-0.5f, -0.7f}, 0.42f, {1, 0.85f, 0.3f, 1});
  money.anchor = engine::TextAnchor::MiddleRight;
  garage.LabelMoney = &money;

  engine::GameObject& bottomLeft = layout(root, "BottomLeft", {-1, -1});
  engine::GameObject& bars = group(bottomLeft, "Bars", {2.7f, 1.9f});
  panel(bars, "BarsPanel", {0.85f, 0}, {6.7f, 2.7f}, {0, 0, 0, 0.5f}, -4);
  const std::array<BarEnds, 3> ends = barEnds(cars);
  garage._levelSpeed = &levelBar(bars, "ENGINE", 0.8f, ends[0].min, ends[0].max);
  garage._levelHandling = &levelBar(bars, "HANDLING", 0, ends[1].min, ends[1].max);
  garage._levelBrake = &levelBar(bars, "BRAKES", -0.8f, ends[2].min, ends[2].max);
  garage.LabelUpgradeEnginePrice = &price(bars, "LabelUpgradeEnginePrice", 0.8f);
  garage.LabelUpgradeHandlingPrice = &price(bars, "LabelUpgradeHandlingPrice", 0);
  garage.LabelUpgradeBrakePrice = &price(bars, "LabelUpgradeBrakePrice", -0.8f);
  garage.btn_engine = &upgradeButton(bars, "btn_engine", "btn_buyupgradeEngine", 0.8f);
  garage.btn_handling = &upgradeButton(bars, "btn_handling", "btn_buyupgradeHandling", 0);
  garage.btn_brake = &upgradeButton(bars, "btn_brake", "btn_buyupgradeBrake", -0.8f);

  engine::GameObject& bottomRight = layout(root, "BottomRight", {1, -1});
  button(bottomRight, "btn_colorleft", "<", {-3.6f, 3.1f}, {0.9f, 0.8f});
  label(bottomRight, "PaintCaption", "PAINT", {-2.3f, 3.1f}, 0.34f, kDimTextColour);
  button(bottomRight, "btn_colorright", ">", {-1.0f, 3.1f}, {0.9f, 0.8f});
  garage.btn_play = &button(bottomRight, "btn_play", "PLAY", {-2.3f, 1.0f}, {3.6f, 1.2f}, kAccentColour, 0.65f);
  engine::GameObject& buyGroup = group(bottomRight, "Ob_buy", {-2.3f, 1.0f});
  auto& carPrice = label(buyGroup, "LabelCarPrice", "", {0, 1.05f}, 0.42f, {1, 0.85f, 0.3f, 1});
  garage.LabelCarPrice = &carPrice;
  garage.btn_buy = &button(buyGroup, "btn_buy", "BUY", vec2{0}, {3.6f, 1.2f}, kAccentColour, 0.65f);
  label(buyGroup, "Locked", "not yours yet", {0, -0.9f}, 0.28f, kDimTextColour);
  garage.Ob_buy = &buyGroup;
}

}  // namespace content
