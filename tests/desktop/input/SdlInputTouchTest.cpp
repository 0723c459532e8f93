#include <gtest/gtest.h>

#include <algorithm>

#include "app/ScreenFocusNavigator.h"
#include "desktop/input/SdlInput.h"

namespace {

// Fingers on a touch screen as SDL gives them (the browser's touches among them): each
// finger is its own touch, so a thumb holds the gas while the other steers.
class SdlInputTouchTest : public testing::Test {
 protected:
  SdlInputTouchTest() : sdl_(controls_, focus_) {}

  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;  // fractions of the window, from the top left
    event.tfinger.y = y;
    desktop::SdlInput::Outcome outcome;
    sdl_.handle(event, input_, {640, 384, 1280, 768}, outcome);
  }
  const std::vector<engine::Touch>& frame() {
    input_.beginFrame();
    return input_.touches();
  }
  static const engine::Touch* near(const std::vector<engine::Touch>& touches, engine::vec2 pixel) {
    const auto it = std::find_if(touches.begin(), touches.end(), [&](const engine::Touch& t) {
      return std::abs(t.position.x - pixel.x) < 1 && std::abs(t.position.y - pixel.y) < 1;
    });
    return it == touches.end() ? nullptr : &*it;
  }

  desktop::VirtualControls controls_;
  FocusChain chain_;
  ScreenFocusNavigator focus_{chain_};
  desktop::SdlInput sdl_;
  engine::Input input_;
};

TEST_F(SdlInputTouchTest, TwoFingersAreTwoTouchesAndLiftingOneKeepsTheOther) {
  // System finger ids can be any number; the gas bottom right, the steer bottom left.
  finger(SDL_FINGERDOWN, 7'000'001, 0.9f, 0.9f);
  finger(SDL_FINGERDOWN, 42, 0.2f, 0.9f);
  const std::vector<engine::Touch> both = frame();
  ASSERT_EQ(both.size(), 2u);
  const engine::Touch* gas = near(both, {1152, 76.8f});
  const engine::Touch* steer = near(both, {256, 76.8f});
  ASSERT_TRUE(gas && steer) << "the touches are where the fingers are, in drawable pixels from the bottom left";
  EXPECT_NE(gas->fingerId, steer->fingerId);
  EXPECT_EQ(gas->phase, engine::TouchPhase::Began);
  EXPECT_EQ(steer->phase, engine::TouchPhase::Began);
  const int gasId = gas->fingerId, steerId = steer->fingerId;

  finger(SDL_FINGERUP, 42, 0.2f, 0.9f);
  const std::vector<engine::Touch> lifted = frame();
  ASSERT_EQ(lifted.size(), 2u);
  for (const engine::Touch& t : lifted) {
    if (t.fingerId == steerId) {
      EXPECT_EQ(t.phase, engine::TouchPhase::Ended);
    }
    if (t.fingerId == gasId) {
      EXPECT_EQ(t.phase, engine::TouchPhase::Stationary);
    }
  }

  // The steering thumb comes down again beside the held gas: a new touch of its own.
  finger(SDL_FINGERDOWN, 43, 0.3f, 0.9f);
  const std::vector<engine::Touch> again = frame();
  ASSERT_EQ(again.size(), 2u);
  const engine::Touch* second = near(again, {384, 76.8f});
  ASSERT_TRUE(second);
  EXPECT_NE(second->fingerId, gasId);
  EXPECT_EQ(second->phase, engine::TouchPhase::Began);
  EXPECT_TRUE(input_.pointerHeld(gasId));
}

}  // namespace
