/*
 * Checks that controls are found by name at the screen position their box collider has through the
 * GUI camera. The fixture builds the camera and two screen roots in a test runtime; each test adds
 * controls to them and queries locateControl or screenControls, which look at that world without
 * being passed it. One test covers which controls count as shown, the other that answers follow
 * the world as objects are switched, moved, added and destroyed.
 */
#include <gtest/gtest.h>

#include "app/ControlLocator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/TestRuntime.h"

namespace {

constexpr int kScreenLayer = 5;

// A GUI camera seeing layer 5 (1280x768, 10 units high: 76.8 pixels a unit, the middle
// at 640,384) with the in-run screen and a menu in its view.
class ControlLocatorTest : public testing::Test {
 protected:
  ControlLocatorTest() {
    engine::GameObject& cameraObject = t.world().createObject("GUI Camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographic = true;
    // This is half the view's height, so 5 gives 10 units over 768 pixels; the view reaches 640 /
    // 76.8 = 8.33 units to each side.
    camera.orthographicSize = 5;
    camera.cullingMask = 1u << kScreenLayer;
    hud = &root("GuiInGame");
    hud->setTag("HUD");
    menu = &root("GuiInGameOptions");
  }
  engine::GameObject& root(const std::string& name) {
    engine::GameObject& object = t.world().createObject(name);
    object.setLayer(kScreenLayer);
    object.transform().setPosition({0, 0, 5});
    return object;
  }
  // The place is relative to the parent, whose root sits at x 0, y 0, so it reads directly as
  // units from the screen's middle.
  engine::GameObject& control(engine::GameObject& parent, const std::string& name, engine::vec2 at,
                              engine::vec2 size = {2, 1}) {
    engine::GameObject& object = t.world().createObject(name, &parent.transform());
    object.setLayer(kScreenLayer);
    object.transform().setLocalPosition({at, 0});
    object.addComponent<engine::BoxCollider>().setSize({size, 0.2f});
    return object;
  }
  static std::vector<std::string> names(const std::vector<ScreenControl>& controls) {
    std::vector<std::string> found;
    for (const ScreenControl& c : controls) found.push_back(c.name);
    return found;
  }

  testing_support::TestRuntime t;
  engine::GameObject* hud = nullptr;
  engine::GameObject* menu = nullptr;
};

TEST_F(ControlLocatorTest, FindsShownControlsOfAnyScreenByNameOrShortName) {
  control(*hud, "btn_pause", {-7.5f, 4.2f});
  control(*hud, "area_turn_left", {-4.7f, -3.4f});
  control(*menu, "btn_restart", {0, 1});
  // 20 units to the right is well past the view's edge at 8.33. Each control after this one fails
  // another condition: inactive, on the wrong layer, or with its collider disabled.
  control(*menu, "btn_offscreen", {20, 0});
  control(*menu, "btn_hidden", {0, -1}).setActive(false);
  control(*menu, "btn_elsewhere", {0, -2}).setLayer(0);  // not on a layer the camera sees
  control(*menu, "btn_off", {0, -3}).getComponent<engine::BoxCollider>()->setEnabled(false);

  struct Case {
    const char* name;
    std::optional<engine::vec2> where;
  };
  // Screen y grows upward: btn_restart, one unit up, is at 384 + 76.8 = 460.8. left and pause
  // match without their area_turn_ and btn_ prefixes, and Btn_restart shows that case matters.
  const Case cases[] = {
      {"btn_restart", engine::vec2{640, 384 + 76.8f}},
      {"left", engine::vec2{640 - 4.7f * 76.8f, 384 - 3.4f * 76.8f}},
      {"pause", engine::vec2{640 - 7.5f * 76.8f, 384 + 4.2f * 76.8f}},
      {"btn_offscreen", std::nullopt},
      {"btn_hidden", std::nullopt},
      {"btn_elsewhere", std::nullopt},
      {"btn_off", std::nullopt},
      {"right", std::nullopt},
      {"Btn_restart", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<engine::vec2> where = locateControl(c.name);
    ASSERT_EQ(where.has_value(), c.where.has_value());
    if (where) {
      EXPECT_NEAR(where->x, c.where->x, 1e-2f);
      EXPECT_NEAR(where->y, c.where->y, 1e-2f);
    }
  }
  const std::vector<ScreenControl> all = screenControls();
  EXPECT_EQ(names(all), (std::vector<std::string>{"btn_pause", "area_turn_left", "btn_restart"}));
  // all[2] is btn_restart, whose 2 units of width make 153.6 pixels.
  EXPECT_NEAR(all[2].max.x - all[2].min.x, 2 * 76.8f, 1e-2f);
  EXPECT_TRUE(all[0].onHud);
  EXPECT_FALSE(all[2].onHud);
}

TEST_F(ControlLocatorTest, TheInRunControlsAreFoundAsTheScreenChanges) {
  // Both controls answer to "left"; with one of them inactive, the active one decides the place.
  engine::GameObject& buttons = control(*hud, "btn_left", {-6, -3});
  engine::GameObject& area = control(*hud, "area_turn_left", {-4, -3});
  area.setActive(false);
  // -1 stands for not found and is far from each x expected below.
  const auto x = [](const std::optional<engine::vec2>& where) { return where ? where->x : -1.0f; };
  EXPECT_NEAR(x(locateControl("left")), 640 - 6 * 76.8f, 1e-2f);
  // The scheme changes: the buttons go, the area shows.
  buttons.setActive(false);
  area.setActive(true);
  EXPECT_NEAR(x(locateControl("left")), 640 - 4 * 76.8f, 1e-2f);
  // The screen lays itself out again.
  area.transform().setLocalPosition({-5, -3, 0});
  EXPECT_NEAR(x(locateControl("left")), 640 - 5 * 76.8f, 1e-2f);
  // A control the screen gains after it was first asked.
  EXPECT_FALSE(locateControl("nitro"));
  control(*hud, "btn_nitro", {6, -3});
  EXPECT_NEAR(x(locateControl("nitro")), 640 + 6 * 76.8f, 1e-2f);
  // A new in-run screen in place of the old one.
  t.world().destroy(*hud);
  // The destroyed screen's control must not be answered from an earlier lookup.
  EXPECT_FALSE(locateControl("nitro"));
  engine::GameObject& next = root("GuiInGame");
  next.setTag("HUD");
  control(next, "btn_nitro", {2, -3});
  EXPECT_NEAR(x(locateControl("nitro")), 640 + 2 * 76.8f, 1e-2f);
}

}  // namespace
