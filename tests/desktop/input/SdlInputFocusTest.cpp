#include <gtest/gtest.h>

#include "app/ScreenFocusNavigator.h"
#include "desktop/input/ControlBindings.h"
#include "desktop/input/SdlInput.h"
#include "desktop/overlays/FocusHighlight.h"

namespace {

namespace controls = desktop::controls;

// Keys and pad events as SDL gives them, into a screen of buttons or into a run.
class SdlInputFocusTest : public testing::Test {
 protected:
  SdlInputFocusTest() : sdl_(controls_, focus_) {}

  void key(SDL_Keycode code, bool down = true, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    handle(event);
  }
  void button(SDL_GameControllerButton which, bool down = true) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<Uint8>(which);
    handle(event);
  }
  void stick(SDL_GameControllerAxis axis, float value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(value * 32767);
    handle(event);
  }
  void handle(const SDL_Event& event) {
    desktop::SdlInput::Outcome outcome;
    sdl_.handle(event, input_, {1280, 768, 1280, 768}, outcome);
  }
  static FocusButton button(const char* name, engine::vec2 centre, engine::vec2 min, engine::vec2 max) {
    FocusButton b;
    b.name = name;
    b.centre = centre;
    b.min = min;
    b.max = max;
    return b;
  }
  void showMenu() {
    chain_.refresh(std::vector{button("btn_resume", {287, 162}, {187, 122}, {387, 202}),
                               button("btn_restart", {640, 162}, {540, 122}, {740, 202}),
                               button("btn_sound", {486, 584}, {386, 544}, {586, 624})});
  }
  std::string focused() const { return chain_.focused() ? chain_.focused()->name : ""; }
  // The touches the next frame sees.
  const std::vector<engine::Touch>& frame() {
    input_.beginFrame();
    return input_.touches();
  }

  desktop::VirtualControls controls_;
  FocusChain chain_;
  ScreenFocusNavigator focus_{chain_};
  desktop::SdlInput sdl_;
  engine::Input input_;
};

TEST_F(SdlInputFocusTest, OnAScreenOfButtonsTheDrivingKeysMoveTheFocusAndEnterPressesIt) {
  showMenu();
  key(SDLK_RIGHT);
  EXPECT_EQ(focused(), "btn_restart");
  key(SDLK_RIGHT, true, true);  // a repeat of a key that moves the focus moves it on: nothing further
  key(SDLK_RIGHT, false);
  key(SDLK_w);
  EXPECT_EQ(focused(), "btn_sound");
  key(SDLK_w, false);
  EXPECT_FALSE(controls_.held(controls::kAccelerate));  // W moved the focus, it holds no pedal
  key(SDLK_RETURN);
  auto touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].position, (engine::vec2{486, 584}));
  EXPECT_EQ(frame()[0].phase, engine::TouchPhase::Ended);
  key(SDLK_p);  // the pause key goes on with the run from the pause menu
  touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].position, (engine::vec2{287, 162}));
  key(SDLK_ESCAPE);
  frame();
  EXPECT_TRUE(input_.backKeyDown());
}

TEST_F(SdlInputFocusTest, AKeyHeldFromTheRunNeitherRepeatsIntoTheMenuNorStaysHeld) {
  key(SDLK_UP);  // in the run: the gas pedal
  EXPECT_TRUE(controls_.held(controls::kAccelerate));
  showMenu();
  key(SDLK_UP, true, true);  // its repeats while the menu is up
  EXPECT_EQ(focused(), "btn_resume");
  key(SDLK_UP, false);
  EXPECT_FALSE(controls_.held(controls::kAccelerate));
}

TEST_F(SdlInputFocusTest, ThePadsDPadStickAndAButtonWalkTheMenu) {
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // in the run: steering
  EXPECT_TRUE(controls_.held(controls::kLeft));
  showMenu();
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);  // let go on the menu: no longer held
  EXPECT_FALSE(controls_.held(controls::kLeft));
  button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(focused(), "btn_restart");
  stick(SDL_CONTROLLER_AXIS_LEFTY, -0.9f);  // up
  EXPECT_EQ(focused(), "btn_sound");
  stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // held out: no second move
  stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);  // back down, to the nearer of the two below
  EXPECT_EQ(focused(), "btn_restart");
  button(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(frame().size(), 1u);
  EXPECT_FALSE(controls_.held(controls::kNitro));
}

TEST_F(SdlInputFocusTest, TheFocusIsFramedOnlyWhileAScreenOfButtonsIsUp) {
  EXPECT_TRUE(desktop::focusHighlight(focus_.focusedFrame(), 768).vertices.empty());
  showMenu();
  const desktop::ScreenQuads ring = desktop::focusHighlight(focus_.focusedFrame(), 768);
  ASSERT_EQ(ring.vertices.size(), 24u);  // four bars
  engine::vec2 low{1e9f}, high{-1e9f};
  for (const desktop::QuadVertex& v : ring.vertices) {
    low = glm::min(low, engine::vec2{v.position});
    high = glm::max(high, engine::vec2{v.position});
  }
  EXPECT_LT(low.x, 187);  // around the resume button, clear of it
  EXPECT_LT(low.y, 122);
  EXPECT_GT(high.x, 387);
  EXPECT_GT(high.y, 202);
}

}  // namespace

namespace {

TEST_F(SdlInputFocusTest, OnAScreenWithPagingArrowsLeftRightAndTheShouldersPage) {
  chain_.refresh(std::vector{button("btn_left", {100, 384}, {60, 344}, {140, 424}),
                             button("btn_right", {1180, 384}, {1140, 344}, {1220, 424}),
                             button("btn_play", {1100, 80}, {1000, 40}, {1200, 120})});
  key(SDLK_RIGHT);
  auto touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].position, (engine::vec2{1180, 384}));
  frame();
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].position, (engine::vec2{100, 384}));
  frame();
  // Up and down still move the focus.
  key(SDLK_DOWN);
  EXPECT_EQ(focused(), "btn_play");
}

}  // namespace
