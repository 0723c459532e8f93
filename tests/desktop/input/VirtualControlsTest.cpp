/*
 * Checks how keys, pad buttons and the stick stand in for fingers and for tilting the device.
 * ControlBindings names the control behind a key or button; VirtualControls keeps who holds each
 * control and asks a locator where it is on screen. Its apply then writes touches into the
 * engine::Input, which beginFrame turns into the phases of that frame. Steering also comes out as
 * an acceleration, read directly without a frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "desktop/input/ControlBindings.h"
#include "desktop/input/VirtualControls.h"

namespace {

using desktop::ControlBindings;
using desktop::VirtualControls;
namespace controls = desktop::controls;

// An empty control means that the key or button holds nothing. Escape, Backspace and the pad's B
// are such, and the back checks at the end recognise them instead.
TEST(ControlBindings, KeysAndButtonsHoldTheNamedControls) {
  struct Case {
    SDL_Keycode key;
    std::string_view control;
  };
  const Case keys[] = {
      {SDLK_LEFT, controls::kLeft},
      {SDLK_a, controls::kLeft},
      {SDLK_RIGHT, controls::kRight},
      {SDLK_d, controls::kRight},
      {SDLK_UP, controls::kAccelerate},
      {SDLK_w, controls::kAccelerate},
      {SDLK_DOWN, controls::kBrake},
      {SDLK_s, controls::kBrake},
      {SDLK_SPACE, controls::kNitro},
      {SDLK_h, controls::kHorn},
      {SDLK_c, controls::kCamera},
      {SDLK_p, controls::kPause},
      {SDLK_ESCAPE, {}},
      {SDLK_BACKSPACE, {}},
      {SDLK_x, {}},
  };
  for (const Case& c : keys) EXPECT_EQ(ControlBindings::controlForKey(c.key), c.control) << SDL_GetKeyName(c.key);

  struct ButtonCase {
    SDL_GameControllerButton button;
    std::string_view control;
  };
  const ButtonCase buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, controls::kLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, controls::kRight},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, controls::kAccelerate},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, controls::kBrake},
      {SDL_CONTROLLER_BUTTON_A, controls::kNitro},
      {SDL_CONTROLLER_BUTTON_X, controls::kHorn},
      {SDL_CONTROLLER_BUTTON_Y, controls::kCamera},
      {SDL_CONTROLLER_BUTTON_START, controls::kPause},
      {SDL_CONTROLLER_BUTTON_B, {}},
  };
  for (const ButtonCase& c : buttons) EXPECT_EQ(ControlBindings::controlForButton(c.button), c.control) << c.button;

  EXPECT_TRUE(ControlBindings::isBackKey(SDLK_ESCAPE));
  EXPECT_TRUE(ControlBindings::isBackKey(SDLK_BACKSPACE));
  EXPECT_FALSE(ControlBindings::isBackKey(SDLK_p));
  EXPECT_TRUE(ControlBindings::isBackButton(SDL_CONTROLLER_BUTTON_B));
  EXPECT_FALSE(ControlBindings::isBackButton(SDL_CONTROLLER_BUTTON_A));
}

// Controls on a fake screen; a test moves them or takes them away.
class VirtualControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_ = {{std::string(controls::kAccelerate), {1100, 120}}, {std::string(controls::kHorn), {640, 80}}};
    // The locator reads shown_ at each call, so a test that edits the map between two frames
    // changes the layout the next frame sees.
    virtuals_.setLocator([this](std::string_view control) -> std::optional<engine::vec2> {
      auto it = shown_.find(std::string(control));
      // No position means the control is not on the screen now, which is different from a control
      // that is merely not held.
      if (it == shown_.end()) return std::nullopt;
      return it->second;
    });
  }

  // One frame: the backend's writes, then the frame's touches.
  const std::vector<engine::Touch>& frame() {
    // Apply goes before beginFrame, so that what it writes belongs to the frame whose touches are
    // returned.
    virtuals_.apply(input_);
    input_.beginFrame();
    return input_.touches();
  }

  std::map<std::string, engine::vec2> shown_;
  VirtualControls virtuals_;
  engine::Input input_;
};

// The second argument of press and release tells the holders apart. W and Up both hold the gas,
// yet they share one finger, which lifts only when neither is left.
TEST_F(VirtualControlsTest, HeldKeyRestsAFingerOnItsControlUntilTheLastHolderLetsGo) {
  virtuals_.press(controls::kAccelerate, SDLK_w);
  virtuals_.press(controls::kAccelerate, SDLK_UP);
  auto touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
  EXPECT_EQ(touches[0].position, (engine::vec2{1100, 120}));
  // Fingers made from keys take their ids from kFirstPointerId upwards.
  EXPECT_GE(touches[0].fingerId, VirtualControls::kFirstPointerId);

  virtuals_.release(controls::kAccelerate, SDLK_w);  // Up still holds it
  touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Stationary);

  // Same finger, new place: the touch moves along instead of ending and beginning again.
  shown_[std::string(controls::kAccelerate)] = {1000, 100};  // the layout moved (a resize)
  touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Moved);

  virtuals_.release(controls::kAccelerate, SDLK_UP);
  touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Ended);
  // Ended lasts for one frame, then the touch is gone.
  EXPECT_TRUE(frame().empty());
}

TEST_F(VirtualControlsTest, ControlsOffScreenGetNoFingerAndOneLeavingTheScreenCancelsIt) {
  // The press gives no touch yet but is remembered, so the finger comes down as soon as the
  // control has a place.
  virtuals_.press(controls::kBrake, SDLK_s);  // not in this layout
  EXPECT_TRUE(frame().empty());
  shown_[std::string(controls::kBrake)] = {1000, 60};  // the layout appears while the key is held
  auto touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
  shown_.erase(std::string(controls::kBrake));  // the screen changed under the finger
  touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Cancelled);  // the new screen takes no press from it
  // S is still held here; without a place for the brake, that hold makes no new finger.
  EXPECT_TRUE(frame().empty());
}

// Both calls come before any apply, so nothing is held when the frame is built. The tap must still
// give a Began and then an Ended, or a quick press would be lost.
TEST_F(VirtualControlsTest, ATapBetweenTwoFramesStillTouchesOnce) {
  virtuals_.press(controls::kHorn, SDLK_h);
  virtuals_.release(controls::kHorn, SDLK_h);
  auto touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
  EXPECT_EQ(touches[0].position, (engine::vec2{640, 80}));
  touches = frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(frame().empty());
}

TEST_F(VirtualControlsTest, SteeringKeysAndStickTiltTheDevice) {
  struct Case {
    bool left, right;
    float stick;
    float x;
  };
  const float full = VirtualControls::kFullTilt;
  // Opposite keys cancel out. Outside the dead zone the stick scales straight, so 0.5 gives half
  // of full tilt, and -2 is clamped to full tilt left.
  const Case cases[] = {
      {false, false, 0, 0},
      {true, false, 0, -full},
      {false, true, 0, full},
      {true, true, 0, 0},
      {false, false, 0.5f, 0.5f * full},
      {true, false, 0.5f, 0.5f * full},  // the stick wins over keys
      {false, false, 0.1f, 0},           // inside the dead zone
      {false, false, -2.0f, -full},
  };
  for (const Case& c : cases) {
    // The cases share one VirtualControls, so keys held by the case before must be let go first;
    // the stick is simply set again.
    virtuals_.releaseAll();
    if (c.left) virtuals_.press(controls::kLeft, SDLK_LEFT);
    if (c.right) virtuals_.press(controls::kRight, SDLK_RIGHT);
    virtuals_.setStick(c.stick);
    const engine::vec3 a = virtuals_.acceleration();
    EXPECT_FLOAT_EQ(a.x, c.x) << c.left << c.right << " stick " << c.stick;
    // Steering changes x alone; z stays at -1 in every case.
    EXPECT_FLOAT_EQ(a.z, -1.0f);
  }
  // A full key press passes the third of g at which steering reaches full lock.
  EXPECT_GT(full, 1.0f / 3.0f);
}

}  // namespace
