/*
 * Plays the in-run screen with simulated fingers, tilt and the back key, and checks what arrives
 * at the car's input, the game state and the camera setting. screenTemplate() builds a small
 * screen with one group of touch colliders per input scheme, a shared group and the crash glass.
 * The fixture builds a run with that screen, and start() also sits out the countdown, since the
 * car gets no input before driving begins. press() turns a control's world position into screen
 * pixels through the GUI camera and puts a finger there; frames must then run before a result can
 * be read.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/hud/HUD.h"
#include "game/world/CameraController.h"
#include "tests/game/run/RunFixture.h"

using run_fixture::kScreenCameraPosition;
using run_fixture::kScreenLayer;

namespace {

// Scheme 1 also carries a steering button, to show that tilt steering ignores it.
const std::map<int, std::vector<std::string>> kLayouts = {
    {1, {"area_accelerate", "area_brake", "btn_right"}},
    {2, {"btn_left", "btn_right", "btn_accelerate", "btn_brake"}},
    {3, {"area_turn_left", "area_turn_right", "btn_brake"}},
    {0, {"btn_nitro", "btn_horn", "btn_camara", "btn_pause"}},  // in every scheme
};

engine::TemplatePtr screenTemplate() {
  return engine::makeTemplate("InGameScreen", [](engine::GameObject& root) {
    root.setTag("HUD");
    engine::World& w = root.world();
    auto& hud = root.addComponent<HUD>();
    // A mask with one bit per layer, whereas setLayer below takes the plain layer number. Both
    // have to mean the same layer for a touch to find the controls.
    hud.Layer = 1u << kScreenLayer;
    engine::GameObject& panel = w.createObject("Panel", &root.transform());
    panel.transform().setLocalPosition(kScreenCameraPosition + engine::vec3{0, 0, 5});
    // Runs on across all the layouts, so that each of the 14 controls has a column of its own from
    // -6 to 7. At a width of 0.8 and a spacing of 1 no two colliders overlap, and a touch hits one
    // control at most.
    float x = -6;
    for (const auto& [scheme, controls] : kLayouts) {
      // The group numbered 0 is handed to none of the HUD's three layout fields, so choosing a
      // scheme does not hide it.
      engine::GameObject& layout = w.createObject("Input" + std::to_string(scheme), &panel.transform());
      if (scheme == 1) hud.Input1 = &layout;
      if (scheme == 2) hud.Input2 = &layout;
      if (scheme == 3) hud.Input3 = &layout;
      for (const std::string& name : controls) {
        engine::GameObject& control = w.createObject(name, &layout.transform());
        control.setLayer(kScreenLayer);
        control.transform().setLocalPosition({x, scheme - 2.0f, 0});
        control.addComponent<engine::BoxCollider>().setSize({0.8f, 0.8f, 0.2f});
        x += 1;
      }
    }
    engine::GameObject& glass = w.createObject("CrashGlass", &panel.transform());
    hud._CrashGlass = &glass.addComponent<engine::SpriteRenderer>();
  });
}

class HUDTest : public run_fixture::RunTest {
 protected:
  void start(int scheme) {
    build({.inputScheme = scheme, .inGameScreen = screenTemplate()});
    runCountDown();
  }
  HUD& hud() { return *game->getHud(); }
  CarController::Inputer& inputer() { return carController().getInputer(); }

  // Finds the screen point of a control by name. Names repeat between layouts, btn_right being in
  // schemes 1 and 2, so inactive objects are skipped; this relies on the HUD having hidden the
  // other layouts already. A missing control fails the test but lets it run on with the point 0,
  // 0.
  engine::vec2 where(const std::string& control) {
    engine::GameObject* guiCamera = world().find("GUI Camera");
    for (engine::GameObject* object : world().objects()) {
      if (object->name() == control && object->activeInHierarchy()) {
        const engine::vec3 p =
            guiCamera->getComponent<engine::Camera>()->worldToScreenPoint(object->transform().position());
        return {p.x, p.y};
      }
    }
    ADD_FAILURE() << "no control " << control;
    return {0, 0};
  }
  void press(const std::vector<std::string>& controls) {
    // Each control gets its own finger number, so several are held at once until releaseAll().
    int finger = 1;
    for (const std::string& control : controls) t->runtime().input().pointerDown(finger++, where(control));
  }
  void releaseAll() { t->runtime().input().cancelAllPointers(); }
};

TEST_F(HUDTest, EachSchemeShowsItsLayoutAndTurnsHeldControlsIntoAxes) {
  struct Case {
    int scheme;
    std::vector<std::string> held;
    float tilt;
    float ejeY, ejeX;
  };
  // Tilt is multiplied by 3 and limited to 1: 0.2 steers by 0.6, while 0.5 would give 1.5 and
  // steers by 1. A tilt of 0.05 falls in the dead zone and gives 0, not 0.15.
  const Case cases[] = {
      {2, {"btn_accelerate", "btn_brake"}, 0, 1, 0},  // accelerate wins
      {2, {"btn_brake"}, 0, -1, 0},
      {2, {"btn_left", "btn_right"}, 0, 0, 1},  // right wins
      {2, {"btn_left"}, 0, 0, -1},
      {2, {"btn_nitro"}, 0, 1, 0},  // nitro accelerates too
      {3, {}, 0, 1, 0},             // scheme 3 accelerates by itself
      {3, {"btn_brake"}, 0, -1, 0},
      {3, {"area_turn_left"}, 0, 1, -1},
      {1, {"area_accelerate", "btn_right"}, 0.2f, 1, 0.6f},  // tilt steers, the button does not
      {1, {"area_brake"}, 0.05f, -1, 0},                     // dead zone
      {1, {}, 0.5f, 0, 1},
      {1, {}, -0.2f, 0, -0.6f},
  };
  for (const Case& c : cases) {
    // Builds a fresh run for each case, so nothing held or steered before carries over.
    start(c.scheme);
    SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " holding " << testing::PrintToString(c.held));
    EXPECT_EQ(hud().Input1->activeSelf(), c.scheme == 1);
    EXPECT_EQ(hud().Input2->activeSelf(), c.scheme == 2);
    EXPECT_EQ(hud().Input3->activeSelf(), c.scheme == 3);
    t->runtime().input().setAcceleration({c.tilt, 0, -1});
    press(c.held);
    t->frames(1);  // a touch's first frame only counts for the begin-touch controls
    if (!c.held.empty()) {
      // After one frame a held pedal has no effect yet. The axis is 0, or 1 in scheme 3, which
      // accelerates without a touch even when the brake was just pressed.
      EXPECT_EQ(inputer().vertical, c.scheme == 3 ? 1 : 0);
    }
    t->frames(1);
    EXPECT_FLOAT_EQ(inputer().vertical, c.ejeY);
    EXPECT_NEAR(inputer().horizontal, c.ejeX, 1e-5);
    EXPECT_EQ(inputer().nitro, c.held == std::vector<std::string>{"btn_nitro"});
    releaseAll();
  }
}

// The finger stays down for ten frames and the flag is cleared after each, so a horn that followed
// the holding and not the start of a touch would be counted far more than twice.
TEST_F(HUDTest, TheHornSoundsOncePerTouch) {
  start(2);
  int honks = 0;
  for (int touch = 0; touch < 2; ++touch) {
    press({"btn_horn"});
    for (int frame = 0; frame < 10; ++frame) {
      t->frames(1);
      honks += inputer().horn ? 1 : 0;
      inputer().horn = false;  // the car serves the press
    }
    releaseAll();
    // Lets the HUD see a frame without fingers, so that the second press is a new touch.
    t->frames(1);
  }
  EXPECT_EQ(honks, 2);
}

TEST_F(HUDTest, PauseComesFromItsButtonWhileDrivingAndFromTheBackKeyDuringTheCountdownToo) {
  struct Case {
    bool backKey;
    bool duringCountDown;
    eGameState after;
  };
  // The last case is the odd one out: the button does nothing during the countdown, and the game
  // stays in its begin state.
  for (const Case& c : {Case{true, true, eGameState::pause}, Case{true, false, eGameState::pause},
                        Case{false, false, eGameState::pause}, Case{false, true, eGameState::begin}}) {
    build({.inGameScreen = screenTemplate()});
    if (!c.duringCountDown) runCountDown();
    if (c.backKey) {
      t->runtime().input().pressBackKey();
    } else {
      press({"btn_pause"});
    }
    t->frames(1);
    EXPECT_EQ(game->getGameState(), c.after) << "back key " << c.backKey;
    if (c.after == eGameState::pause) {
      // Pausing takes the in-run screen away, so no object tagged HUD may be left.
      EXPECT_EQ(world().findAllWithTag("HUD").size(), 0u);
    }
  }
}

TEST_F(HUDTest, TheCameraButtonSwitchesThePreset) {
  start(2);
  // The template has no scene camera, so one with the controller is added, and a frame passes
  // before the button is used.
  world().createObject("Main Camera").addComponent<CameraController>();
  t->frames(1);
  const eCamara before = Configuration::Instance().getCamara();
  press({"btn_camara"});
  t->frames(3);
  EXPECT_NE(Configuration::Instance().getCamara(), before);
}

TEST_F(HUDTest, OutsideDrivingTheCarGetsNoInput) {
  build({.inGameScreen = screenTemplate()});
  press({"btn_accelerate", "btn_left"});
  // More than the two frames after which a held pedal works while driving, so zero here is due to
  // the state and not to a touch that is too young.
  t->frames(3);
  EXPECT_EQ(inputer().vertical, 0);
  EXPECT_EQ(inputer().horizontal, 0);
}

// At 60 frames a second the glass is half faded after 60 frames. Frame 121 is just past the two
// seconds: the object is switched off and its alpha is set back to 1, ready for the next crash to
// start opaque.
TEST_F(HUDTest, TheCrackedGlassFadesOutOverTwoSeconds) {
  start(2);
  engine::SpriteRenderer& glass = *hud()._CrashGlass;
  EXPECT_FALSE(glass.gameObject().activeSelf());
  hud().setCrashGlass(true);
  t->frames(60);
  EXPECT_NEAR(glass.color.a, 0.5f, 0.01f);
  EXPECT_TRUE(glass.gameObject().activeSelf());
  t->frames(61);
  EXPECT_FALSE(glass.gameObject().activeSelf());
  EXPECT_EQ(glass.color.a, 1);
}

}  // namespace
