#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/run/InGameScreen.h"
#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/hud/TouchControlsLook.h"
#include "tests/support/TestRuntime.h"

namespace {

// The driving controls as a keyboard, pad, mouse or touch player meets them: keys and
// pads hide them (the last device pressed with decides) yet still press them by their
// touches, a pointer shows them again, and a touch resting on one lights it.
class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const content::HudLayout layout = content::loadHudLayout();
    const sInputMode mode = Common::inputScheme(2);
    Configuration::Instance().setTurnMode(mode.turnMode);
    Configuration::Instance().setAccelerationMode(mode.accelerateMode);
    engine::GameObject& cameraObject = t.world().createObject("GUI Camera");
    cameraObject.transform().setPosition(content::kScreenCameraPosition);
    camera = &cameraObject.addComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = layout.screenHalfHeight;
    t.world().instantiate(*content::inGameScreenTemplate(layout));
    t.frames(1);
  }

  engine::GameObject& control(const std::string& name) { return *t.world().find(name); }
  engine::vec2 centre(const std::string& name) {
    const engine::vec3 p = camera->worldToScreenPoint(control(name).transform().position());
    return {p.x, p.y};
  }
  // Whether every sprite and text of the driving controls is drawn (all of them, or none).
  std::vector<bool> drawn() {
    std::vector<bool> states;
    for (const char* name :
         {"btn_left", "btn_right", "btn_accelerate", "btn_brake", "btn_nitro", "btn_horn", "btn_camara", "btn_pause"}) {
      for (auto* sprite : control(name).getComponentsInChildren<engine::SpriteRenderer>())
        states.push_back(sprite->enabled());
      for (auto* text : control(name).getComponentsInChildren<engine::TextMesh>()) states.push_back(text->enabled());
    }
    return states;
  }
  engine::vec4 gasColour() { return control("btn_accelerate").getComponent<engine::SpriteRenderer>()->color; }

  testing_support::TestRuntime t;
  engine::Camera* camera = nullptr;
};

TEST_F(TouchControlsTest, KeysHideThemPointersShowThemAndATouchLightsOneWhoeverPutItThere) {
  engine::Input& input = t.runtime().input();
  const std::vector<bool> all(drawn().size(), true), none(drawn().size(), false);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(drawn(), all) << "a touch screen shows them from the start";
  const engine::vec4 unlit = gasColour();

  input.setPointerDriving(false);  // a key or a pad pressed
  t.frames(1);
  EXPECT_EQ(drawn(), none);
  EXPECT_TRUE(control("LabelScore").getComponent<engine::TextMesh>()->enabled()) << "the read-outs stay";
  // A key's own touch still presses the hidden control, and lights it.
  input.pointerDown(1000, centre("btn_accelerate"));
  t.frames(1);
  EXPECT_EQ(GuiTouch::namesAt(centre("btn_accelerate"), 20, 1u << content::kScreenLayer),
            (std::vector<std::string>{"btn_accelerate"}));
  EXPECT_EQ(gasColour(), TouchControlsLook::litColour(unlit));
  input.pointerUp(1000);
  t.frames(2);
  EXPECT_EQ(gasColour(), unlit);

  input.setPointerDriving(true);  // a click or a touch
  input.pointerDown(0, centre("btn_accelerate"));
  t.frames(1);
  EXPECT_EQ(drawn(), all);
  EXPECT_EQ(gasColour(), TouchControlsLook::litColour(unlit));
  EXPECT_NE(TouchControlsLook::litColour(unlit), unlit);
}

}  // namespace
