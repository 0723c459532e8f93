/*
 * Checks the choice of a focused button and the tap that presses it. Each screen is a list of
 * targets handed to refresh, which settles what has the focus; move then walks from there, and
 * press writes a touch into an engine::Input. That touch shows only once beginFrame has run, so
 * the tests step frames by hand. The last test covers the tables that turn SDL keys and pad
 * buttons into moves and presses.
 */
#include <gtest/gtest.h>

#include "desktop/input/ControlBindings.h"
#include "desktop/input/FocusNavigator.h"
#include "desktop/overlays/FocusHighlight.h"

namespace {

using desktop::FocusDirection;
using desktop::FocusNavigator;
using desktop::FocusTarget;

// Builds a target 200 wide and 80 high around its centre: at 287, 162 it spans 187, 122 to 387,
// 202.
FocusTarget at(const char* name, float x, float y) { return {name, {x, y}, {x - 100, y - 40}, {x + 100, y + 40}}; }

// The pause menu at 1280x768: two toggles, three schemes, three run buttons and the
// privacy policy below them; the close cross at the top right. Resume leads.
std::vector<FocusTarget> pauseMenu() {
  // The order matters: a navigator without a focus takes the first entry. Y grows upwards, so the
  // toggles at 584 lie above the run buttons at 162.
  return {at("btn_resume", 287, 162),     at("btn_sound", 486, 584),      at("btn_music", 793, 584),
          at("btn_inputmode1", 287, 390), at("btn_inputmode2", 640, 390), at("btn_inputmode3", 993, 390),
          at("btn_restart", 640, 162),    at("btn_mainmenu", 993, 162),   at("btn_privacy_policy", 640, 62),
          at("btn_cruz", 1210, 700)};
}

TEST(FocusNavigator, KeysMoveTheFocusToTheNearestButtonThatWay) {
  struct Case {
    const char* from;
    FocusDirection way;
    const char* to;
  };
  using D = FocusDirection;
  // A button within 45 degrees of the way wins over a closer one outside it. Up from
  // btn_inputmode3, btn_music is 200 across and 194 up, just too far aside, so btn_cruz at 217
  // across and 310 up gets the focus.
  const Case cases[] = {
      {"btn_resume", D::Right, "btn_restart"},
      {"btn_restart", D::Right, "btn_mainmenu"},
      {"btn_mainmenu", D::Right, "btn_cruz"},  // nothing within 45 degrees: the nearest that way
      {"btn_resume", D::Left, "btn_resume"},
      {"btn_resume", D::Up, "btn_inputmode1"},
      {"btn_restart", D::Down, "btn_privacy_policy"},
      {"btn_privacy_policy", D::Up, "btn_restart"},
      {"btn_privacy_policy", D::Down, "btn_privacy_policy"},
      {"btn_inputmode1", D::Up, "btn_sound"},
      {"btn_inputmode3", D::Up, "btn_cruz"},
      {"btn_music", D::Up, "btn_cruz"},
      {"btn_cruz", D::Down, "btn_inputmode3"},  // within 45 degrees before the nearer button
      {"btn_cruz", D::Right, "btn_cruz"},       // nothing further: it stays
      {"btn_inputmode1", D::Right, "btn_inputmode2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << static_cast<int>(c.way));
    // A fresh navigator for each case: one that had already moved would keep its old focus through
    // refresh and not start on `from`.
    FocusNavigator focus;
    std::vector<FocusTarget> targets = pauseMenu();
    // Start on `from`: it leads the list.
    std::stable_partition(targets.begin(), targets.end(), [&](const FocusTarget& t) { return t.name == c.from; });
    focus.refresh(targets);
    focus.move(c.way);
    // Stops the case here when nothing has the focus, as the next line dereferences it.
    ASSERT_TRUE(focus.focused());
    EXPECT_EQ(focus.focused()->name, c.to);
  }
}

TEST(FocusNavigator, TheFocusStaysOnItsButtonWhileItIsUpAndFallsBackToTheFirst) {
  FocusNavigator focus;
  EXPECT_FALSE(focus.active());
  EXPECT_FALSE(focus.focused());
  focus.refresh(pauseMenu());
  ASSERT_TRUE(focus.active());
  EXPECT_EQ(focus.focused()->name, "btn_resume");
  focus.move(FocusDirection::Right);
  // The list is built anew, so the focus has to be found again in it rather than kept as a pointer
  // to the old entry.
  focus.refresh(pauseMenu());  // the next frame, the same screen
  EXPECT_EQ(focus.focused()->name, "btn_restart");
  // btn_restart is not in this list, so the first entry takes over.
  focus.refresh({at("btn_skip", 640, 100), at("btn_coins", 300, 400)});  // another screen
  EXPECT_EQ(focus.focused()->name, "btn_skip");
  focus.refresh({});
  focus.refresh({at("btn_doublecoins", 900, 60)});  // the end of a run, before the ads answer
  // btn_doublecoins had the focus only by being first in its list. Such a focus gives way to a new
  // first button, while one the player moved, as below, stays on its button.
  focus.refresh({at("btn_restart", 300, 60), at("btn_doublecoins", 900, 60)});
  EXPECT_EQ(focus.focused()->name, "btn_restart");  // not moved yet: the first takes it
  focus.move(FocusDirection::Right);
  focus.refresh({at("btn_restart", 300, 60), at("btn_doublecoins", 900, 60)});
  EXPECT_EQ(focus.focused()->name, "btn_doublecoins");
  focus.refresh({});  // back to driving
  EXPECT_FALSE(focus.active());
  EXPECT_FALSE(focus.focused());
  EXPECT_TRUE(desktop::focusHighlight(focus, 768).runs.empty());
}

TEST(FocusNavigator, APressIsATapAtTheButtonsCentreThatEndsOnTheNextFrame) {
  FocusNavigator focus;
  focus.refresh(pauseMenu());
  engine::Input input;
  // Only queues the tap; the touch appears with the next beginFrame, at the centre of btn_resume.
  focus.press(input);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, (engine::vec2{287, 162}));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Ended);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);

  focus.press("btn_mainmenu", input);  // by name, whatever has the focus
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).position, (engine::vec2{993, 162}));
  // Brings the btn_mainmenu tap to its end, so that a touch in the next frame could come only from
  // the press of btn_gone.
  input.beginFrame();
  // A name that is not among the targets gives no touch, and the focus stays up, as its highlight
  // shows.
  focus.press("btn_gone", input);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(desktop::focusHighlight(focus, 768).runs.empty());
}

TEST(ControlBindings, OnAScreenOfButtonsKeysAndPadsMoveAndPressTheFocus) {
  using desktop::ControlBindings;
  using D = FocusDirection;
  // An empty way means the key does not move the focus. Space is among these because it presses
  // instead, as checked further down.
  const std::pair<SDL_Keycode, std::optional<D>> keys[] = {
      {SDLK_UP, D::Up},           {SDLK_w, D::Up},        {SDLK_DOWN, D::Down},   {SDLK_s, D::Down},
      {SDLK_LEFT, D::Left},       {SDLK_a, D::Left},      {SDLK_RIGHT, D::Right}, {SDLK_d, D::Right},
      {SDLK_SPACE, std::nullopt}, {SDLK_p, std::nullopt},
  };
  for (const auto& [key, way] : keys) EXPECT_EQ(ControlBindings::focusMoveForKey(key), way) << SDL_GetKeyName(key);
  EXPECT_EQ(ControlBindings::focusMoveForButton(SDL_CONTROLLER_BUTTON_DPAD_UP), D::Up);
  EXPECT_EQ(ControlBindings::focusMoveForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), D::Left);
  EXPECT_EQ(ControlBindings::focusMoveForButton(SDL_CONTROLLER_BUTTON_A), std::nullopt);
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) EXPECT_TRUE(ControlBindings::isFocusPressKey(key));
  EXPECT_FALSE(ControlBindings::isFocusPressKey(SDLK_ESCAPE));
  EXPECT_TRUE(ControlBindings::isFocusPressButton(SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(ControlBindings::isFocusPressButton(SDL_CONTROLLER_BUTTON_B));
}

}  // namespace
