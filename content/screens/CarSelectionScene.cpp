/*
 * Builds the garage from two pictures: a lit showroom seen by the main camera, and a screen of
 * labels, bars and buttons drawn over it by a second camera. buildCarSelectionScene creates both
 * and stores pointers to the controls in GuiCarSelection, which works the screen from then on. The
 * car data is read once and used twice, for the names and for the ends of the upgrade bars.
 * Controls hang from groups anchored to the edges and corners of kMenuFrame, so their positions
 * are offsets from those anchors.
 */
#include "content/screens/CarSelectionScene.h"

#include <algorithm>
#include <array>

#include "content/LongLivedObjects.h"
#include "content/data/DataFile.h"
#include "content/meshes/Primitives.h"
#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenSpace.h"
#include "content/vehicles/CarData.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/common/ButtonNames.h"
#include "game/common/ObjectNames.h"
#include "game/screens/FocusPanel.h"
#include "game/screens/GuiCarSelection.h"
#include "game/screens/KeepHorizontalView.h"
#include "game/screens/LevelBar.h"
#include "game/vehicles/CarController.h"

namespace content {

namespace {
using engine::vec2;
using engine::vec3;
using engine::vec4;
using namespace screens;

// In screen units. The back, the fills and the half-bar shift of the fills all follow from this
// width, so a change here keeps them aligned.
constexpr float kBarWidth = 2.4f;
// The bars start a little below the weakest car's level, so that it still shows.
constexpr float kBarHeadroom = 0.85f;

// The range of one upgrade bar, widened car by car. It starts inverted, with min far above max, so
// the first car sets both ends and a range that met no car fails the check in barEnds.
struct BarEnds {
  float min = 1e9f;
  float max = 0;
  // With levels 200 and 100 and maximum levels 300 and 250, two calls leave min at 85 (100 * 0.85)
  // and max at 300.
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
    // These parts are throwaways for the arithmetic: each gets the one figure from the data and
    // keeps its defaults for the rest.
    CarController::Engine engine;
    engine._maxRPM = car.maxRPM;
    CarController::Handling handling;
    handling._handlingForce = car.handlingForce;
    CarController::BreakSystem brakes;
    brakes._breakForce = car.breakForce;
    // The order engine, handling, brakes is a contract with buildCarSelectionScene, which picks
    // the ends by index.
    ends[0].take(engine.getLevel(), engine.getMaxLevel());
    ends[1].take(handling.getLevel(), handling.getMaxLevel());
    ends[2].take(brakes.getLevel(), brakes.getMaxLevel());
  }
  // An empty car list ends here too, since its ranges still have max 0 and min 1e9. So does a part
  // whose level and maximum are zero for all cars, where both ends are 0.
  for (const BarEnds& end : ends) {
    if (!(end.max > end.min)) throw DataFileError("data/cars.json: the upgrade bars' two ends must differ");
  }
  return ends;
}
constexpr float kBarHeight = 0.26f;

// Must run before the screen is wired up, because the turntable is found again by its name "Base".
void buildShowroom(engine::World& world) {
  engine::GameObject& cameraObject = world.createObject(ObjectNames::MainCamera);
  // From 3 up and 8.5 back, a tilt of 14 degrees drops the line of sight by about 2.1, so it
  // passes roughly 0.9 above the middle of the turntable.
  cameraObject.transform().setPosition({0, 3.0f, -8.5f});
  cameraObject.transform().setEulerAngles({14, 0, 0});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.fieldOfView = 45;
  camera.farClip = 200;
  camera.backgroundColor = {0.07f, 0.08f, 0.12f, 1};
  // The screen's objects have their own camera; without this the showroom camera would draw them
  // as well.
  camera.cullingMask &= ~(1u << kScreenLayer);
  // Narrow windows keep the car across, not the whole showroom: the car fills a portrait window.
  auto& keepView = cameraObject.addComponent<KeepHorizontalView>();
  // The upright angle is copied from the camera so that the two cannot drift apart. At 45 degrees
  // upright, a window about 1.02 times as wide as it is high already spans 46 degrees across, so
  // wider ones meet that figure anyway.
  keepView.fieldOfView = camera.fieldOfView;
  keepView.horizontalFieldOfView = 46;

  engine::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({45, 30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 1.1f;
  // The environment belongs to the runtime and not to an object of this scene, so it is set back
  // to its defaults here instead of keeping what was set before.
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
  // The floor gets no collider, so within the showroom the turntable is the one thing a car can
  // come to rest on.
  base.addComponent<engine::BoxCollider>().setSize({6.4f, 0.3f, 6.4f});
}

LevelBar& levelBar(engine::GameObject& parent, const std::string& caption, float y, float minLevel, float maxLevel) {
  engine::GameObject& row = part(parent, "Bar" + caption, {0, y, 0});
  auto& bar = row.addComponent<LevelBar>();
  bar._nombre = caption;
  bar._minLevel = minLevel;
  bar._maxLevel = maxLevel;
  // The label is created empty; the caption goes to the bar as _nombre, next to the label it
  // belongs to.
  bar._labelNombre =
      &label(row, "Caption", {-2.2f, 0, kTextDepth}, 0.3f, "", engine::TextAnchor::MiddleLeft, kMenuDimTextColour);
  // The back is 0.08 larger than the fills both ways. It runs from -0.54 to 1.94, a rim of 0.04
  // around fills that run from -0.5 to 1.9.
  panel(part(row, "Back", {-0.5f + kBarWidth / 2, 0, kPanelDepth}), {kBarWidth + 0.08f, kBarHeight + 0.08f},
        {0, 0, 0, 0.6f}, -3);
  // Left-anchored images: each object sits at the bar's start and its sprite half a
  // bar to the right, so the horizontal scale stretches it from the start.
  auto image = [&](const std::string& name, const vec4& colour, int order) {
    // The holder is what gets scaled. At a horizontal scale of 0.5 the fill runs from -0.5 to 0.7,
    // with its left end unmoved; scaling the fill itself would shrink it towards its middle.
    engine::GameObject& holder = part(row, name, {-0.5f, 0, 0});
    panel(part(holder, "Fill", {kBarWidth / 2, 0, kPanelDepth}), {kBarWidth, kBarHeight}, colour, order);
    return &holder;
  };
  // The draw orders put the current level over the next one and that over the maximum, so a longer
  // bar shows past the end of a shorter one. Reversed, the maximum would cover both.
  bar._imgMaxLevel = image("MaxLevel", {0.3f, 0.32f, 0.4f, 1}, -2);
  bar._imgNextLevel = image("NextLevel", {0.45f, 0.75f, 0.45f, 1}, -1);
  bar._imgLevel = image("Level", {0.98f, 0.78f, 0.2f, 1}, 0);
  return bar;
}

// The text is right-aligned to end at 3.05, just short of the upgrade button that begins at 3.25,
// so longer prices grow towards the bar.
engine::TextMesh& price(engine::GameObject& parent, const std::string& name, float y) {
  // In the coins' colour, as every price on the screen.
  return label(parent, name, {3.05f, y, kTextDepth}, 0.3f, "", engine::TextAnchor::MiddleRight, kGarageCoinColour);
}

// A group object that shows or hides a button of another name (the screen's upgrade
// and buy controls).
engine::GameObject& upgradeButton(engine::GameObject& parent, const std::string& groupName,
                                  const std::string& buttonName, float y) {
  // The caller gets the group and not the button, so switching the group off takes the button with
  // it. The y must be that of the bar's row.
  engine::GameObject& holder = part(parent, groupName, {3.7f, y, 0});
  button(holder, buttonName, "+", vec2{0}, {0.9f, 0.55f}, menuButton(kMenuAccentColour), 0.45f);
  return holder;
}

engine::TemplatePtr confirmationTemplate() {
  return engine::makeTemplate("GuiConfirm", [](engine::GameObject& root) {
    engine::GameObject& dialog = anchoredGroup(root, ObjectNames::ConfirmDialog, kMenuFrame, vec2{0});
    // Replaces the place anchoredGroup gave. The dialog hangs straight from the template's root,
    // so it adds the screen plane itself, and one unit more towards the viewer to lie in front of
    // the garage's controls.
    dialog.transform().setLocalPosition(kScreenPlane + vec3{0, 0, -1});
    panel(part(dialog, "Panel", {0, 0, kPanelDepth}), {8, 3.6f}, kMenuDialogColour);
    label(dialog, ObjectNames::ConfirmQuestion, {0, 0.8f, kTextDepth}, 0.45f, "Are you sure?").bold = true;
    button(dialog, ButtonNames::Garage::btn_confirm_yes, "YES", {-1.6f, -0.7f}, {2.6f, 0.9f},
           menuButton(kMenuAccentColour));
    button(dialog, ButtonNames::Garage::btn_confirm_no, "NO", {1.6f, -0.7f}, {2.6f, 0.9f}, menuButton());
    // NO has the focus at first and also answers the back key, so a hasty key press confirms
    // nothing.
    takesFocus(dialog, ButtonNames::Garage::btn_confirm_no, ButtonNames::Garage::btn_confirm_no);
  });
}

}  // namespace

void buildCarSelectionScene() {
  buildLongLivedWhenMissing();
  engine::World& world = engine::world();
  buildShowroom(world);
  addScreenCamera(kMenuFrame.halfHeight, std::nullopt);

  engine::GameObject& root = screenRoot("GuiCarSelection");
  auto& garage = root.addComponent<GuiCarSelection>();
  // Relies on buildShowroom having run; the name must stay the same in both places.
  garage._base = world.find("Base");
  garage._confirmTemplate = confirmationTemplate();
  const std::vector<CarRecord> cars = loadCarData();
  // Stops at the shorter of the data and the name slots: surplus cars get no name here, and
  // surplus slots keep their defaults. _paintNames shares the index, so it needs at least as many
  // slots as _carNames.
  for (std::size_t i = 0; i < cars.size() && i < garage._carNames.size(); ++i) {
    garage._carNames[i] = cars[i].name;
    garage._paintNames[i] = cars[i].paintNames;
  }

  // Behind every button: dragging here turns the car.
  engine::GameObject& turning = anchoredGroup(root, "Middle", kMenuFrame, vec2{0});
  // A collider with no picture. It reaches 5 to either side, while the arrow buttons begin at 6.6,
  // so dragging and paging do not overlap.
  engine::GameObject& area = part(turning, ButtonNames::Garage::area_rotation, {0, 0.3f, 0.15f});
  area.addComponent<engine::BoxCollider>().setSize({10, 6, 0.1f});
  button(turning, ButtonNames::Garage::btn_left, "<", {-7.2f, 0.3f}, {1.2f, 1.6f}, menuButton(), 0.8f);
  button(turning, ButtonNames::Garage::btn_right, ">", {7.2f, 0.3f}, {1.2f, 1.6f}, menuButton(), 0.8f);

  // Anchors run from -1 to 1 on both axes, so this is the middle of the top edge. Offsets lead
  // inwards from there: down is negative here, positive in the bottom groups.
  engine::GameObject& top = anchoredGroup(root, "Top", kMenuFrame, {0, 1});
  garage.LabelCarName = &label(top, "LabelCarName", {0, -0.8f, kTextDepth}, 0.8f);
  garage.LabelCarName->bold = true;
  garage.LabelLocked =
      &label(top, "Locked", {0, -1.55f, kTextDepth}, 0.34f, "", engine::TextAnchor::MiddleCenter, kMenuDimTextColour);
  engine::GameObject& topLeft = anchoredGroup(root, "TopLeft", kMenuFrame, {-1, 1});
  button(topLeft, ButtonNames::btn_back, "BACK", {1.6f, -0.7f}, {2.4f, 0.8f}, menuButton());
  engine::GameObject& topRight = anchoredGroup(root, "TopRight", kMenuFrame, {1, 1});
  panel(part(topRight, "CoinsPanel", {-2.1f, -0.7f, kPanelDepth}), {3.6f, 0.8f}, {0, 0, 0, 0.55f});
  label(topRight, "CoinsCaption", {-3.3f, -0.7f, kTextDepth}, 0.28f, "COINS", engine::TextAnchor::MiddleCenter,
        kMenuDimTextColour);
  garage.LabelMoney = &label(topRight, "LabelMoney", {-0.5f, -0.7f, kTextDepth}, 0.42f, "0",
                             engine::TextAnchor::MiddleRight, kGarageCoinColour);

  engine::GameObject& bottomLeft = anchoredGroup(root, "BottomLeft", kMenuFrame, {-1, -1});
  engine::GameObject& bars = part(bottomLeft, "Bars", {2.7f, 1.9f, 0});
  panel(part(bars, "BarsPanel", {0.85f, 0.3f, kPanelDepth}), {6.7f, 3.3f}, {0, 0, 0, 0.5f}, -4);
  garage.LabelPerformance =
      &label(bars, "LabelPerformance", {-2.2f, 1.55f, kTextDepth}, 0.26f, "", engine::TextAnchor::MiddleLeft);
  // The numbers beside the bars are prices, not levels.
  label(bars, "PriceCaption", {3.05f, 1.12f, kTextDepth}, 0.2f, "NEXT UPGRADE PRICE", engine::TextAnchor::MiddleRight,
        kMenuDimTextColour);
  // The ends span all the cars, not just the one on show, so a bar keeps its scale while the
  // player pages and cars can be compared.
  const std::array<BarEnds, 3> ends = barEnds(cars);
  garage._levelSpeed = &levelBar(bars, "ENGINE", 0.8f, ends[0].min, ends[0].max);
  garage._levelHandling = &levelBar(bars, "HANDLING", 0, ends[1].min, ends[1].max);
  garage._levelBrake = &levelBar(bars, "BRAKES", -0.8f, ends[2].min, ends[2].max);
  // Bar, price and button of one upgrade share a height (0.8, 0 or -0.8); move all three together.
  garage.LabelUpgradeEnginePrice = &price(bars, "LabelUpgradeEnginePrice", 0.8f);
  garage.LabelUpgradeHandlingPrice = &price(bars, "LabelUpgradeHandlingPrice", 0);
  garage.LabelUpgradeBrakePrice = &price(bars, "LabelUpgradeBrakePrice", -0.8f);
  garage.btn_engine = &upgradeButton(bars, "btn_engine", ButtonNames::Garage::btn_buyupgradeEngine, 0.8f);
  garage.btn_handling = &upgradeButton(bars, "btn_handling", ButtonNames::Garage::btn_buyupgradeHandling, 0);
  garage.btn_brake = &upgradeButton(bars, "btn_brake", ButtonNames::Garage::btn_buyupgradeBrake, -0.8f);
  // Left and Right page the cars everywhere but on the upgrades; Down from PLAY goes there.
  bars.addComponent<FocusPanel>().entrance = ButtonNames::btn_play;

  engine::GameObject& bottomRight = anchoredGroup(root, "BottomRight", kMenuFrame, {1, -1});
  // Finds a button's text through the caption name of the plain menuButton() style. The result is
  // used at once, so the button passed in must have a child of that name carrying a TextMesh.
  const auto caption = [](engine::GameObject& button) {
    return button.transform().find(menuButton().captionName)->gameObject().getComponent<engine::TextMesh>();
  };
  garage._captionColorLeft =
      caption(button(bottomRight, ButtonNames::Garage::btn_colorleft, "<", {-3.6f, 3.5f}, {0.9f, 0.8f}, menuButton()));
  label(bottomRight, "PaintCaption", {-2.3f, 3.5f, kTextDepth}, 0.34f, "PAINT", engine::TextAnchor::MiddleCenter,
        kMenuDimTextColour);
  garage._captionColorRight =
      caption(button(bottomRight, ButtonNames::Garage::btn_colorright, ">", {-1.0f, 3.5f}, {0.9f, 0.8f}, menuButton()));
  garage.LabelPaintName = &label(bottomRight, "LabelPaintName", {-2.3f, 2.8f, kTextDepth}, 0.3f, "");
  garage.btn_play = &button(bottomRight, ButtonNames::btn_play, "PLAY", {-2.3f, 1.0f}, {3.6f, 1.2f},
                            menuButton(kMenuAccentColour), 0.65f);
  // The group stands exactly where PLAY does, and BUY has the same size at the group's origin. The
  // two cover each other, so one has to be hidden while the other shows.
  engine::GameObject& buyGroup = part(bottomRight, "Ob_buy", {-2.3f, 1.0f, 0});
  garage.LabelCarPrice = &label(buyGroup, "LabelCarPrice", {0.35f, 1.0f, kTextDepth}, 0.42f, "",
                                engine::TextAnchor::MiddleCenter, kGarageCoinColour);
  label(buyGroup, "PriceCaption", {-1.3f, 1.0f, kTextDepth}, 0.24f, "PRICE", engine::TextAnchor::MiddleCenter,
        kMenuDimTextColour);
  garage.btn_buy = &button(buyGroup, ButtonNames::Garage::btn_buy, "BUY", vec2{0}, {3.6f, 1.2f},
                           menuButton(kMenuAccentColour), 0.65f);
  // In the buy button's place when the coins do not reach.
  garage.LabelCoinsMissing = &label(buyGroup, "LabelCoinsMissing", {0, 0, kTextDepth}, 0.34f, "",
                                    engine::TextAnchor::MiddleCenter, kMenuDimTextColour);
  // Handing over the whole group lets the price, its caption, BUY and the missing-coins text be
  // shown or hidden in one step.
  garage.Ob_buy = &buyGroup;
}

}  // namespace content
