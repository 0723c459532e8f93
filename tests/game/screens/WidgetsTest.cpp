/*
 * Checks how touches turn into the names of pressed objects, how a pressed button changes its
 * look, and how the screen layout follows the shape of the window. The tests build their objects
 * in the fixture's world, feed it pointer events or a new window size, and step frames before
 * reading what the components made of them. Pointer events are queued first and take effect in the
 * next frame, so their order relative to the stepping is part of each touch test. World units
 * become pixels through the fixture's helper, which fits its camera only at 1280x768; the anchor
 * test resizes the window and asks the camera instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/GuiTouch.h"
#include "game/screens/BackGroundScale.h"
#include "game/screens/BtnController.h"
#include "game/screens/ButtonEffect.h"
#include "game/screens/ScreenAnchor.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// An orthographic "GUI Camera" 5 units high each way, looking at a plane 5 units ahead;
// at 1280x768 one unit is 76.8 pixels and the middle of the screen is (640, 384).
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is what GuiTouch goes by: a camera with another name adds no presses, as the "Main
    // Camera" further down shows.
    engine::GameObject& cameraObject = t.world().createObject("GUI Camera");
    camera = &cameraObject.addComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
  }

  // The box is what the touch ray hits. It reaches half a unit from the centre, or 38.4 pixels at
  // 1280x768, before any scaling. Under a parent the centre is local, so the parent's scale moves
  // and stretches the button.
  engine::GameObject& button(const std::string& name, const vec2& centre, engine::Transform* parent = nullptr) {
    engine::GameObject& object = t.world().createObject(name, parent);
    object.transform().setLocalPosition({centre, 5});
    object.addComponent<engine::BoxCollider>().setSize({1, 1, 0.2f});
    return object;
  }
  // 768 pixels over a view 10 units high give 76.8 pixels a unit, so {-3, 0} becomes (409.6, 384).
  static vec2 pixel(const vec2& units) { return vec2{640, 384} + units * 76.8f; }
  engine::Input& input() { return t.runtime().input(); }

  testing_support::TestRuntime t;
  // Points into the world held by t and is filled in by SetUp.
  engine::Camera* camera = nullptr;
};

TEST_F(WidgetsTest, OnlyTouchesThatEndPressAndEachEndedTouchPressesWhereItEnds) {
  button("btn_a", {-3, 0});
  button("btn_b", {3, 0});
  std::vector<std::string> heard;
  // Replaces the names on each call, so heard holds just what ended in the latest frame. The 10 is
  // the length of the ray, enough for buttons 5 units ahead.
  auto frame = [&] {
    t.frames(1);
    heard = GuiTouch::endedTouchNames(10);
  };
  input().pointerDown(1, pixel({-3, 0}));
  frame();
  EXPECT_TRUE(heard.empty());  // began
  frame();
  EXPECT_TRUE(heard.empty());  // held
  // Move and release fall in the same frame. The touch ends at the middle of the screen, while the
  // buttons cover only 2.5 to 3.5 units to either side.
  input().pointerMove(1, pixel({0, 0}));
  input().pointerUp(1);
  frame();
  EXPECT_TRUE(heard.empty()) << "began on a button, ended on none";

  // Finger 1 goes on btn_b, the button created second, so the expected order can't come from the
  // order of creation.
  input().pointerDown(1, pixel({3, 0}));
  input().pointerDown(2, pixel({-3, 0}));
  frame();
  input().pointerUp(1);
  input().pointerUp(2);
  frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"btn_b", "btn_a"})) << "two fingers, in the order of the touches";

  input().pointerDown(3, pixel({-3, 0}));
  frame();
  // Cancelled while over btn_a, where a normal release would have pressed it.
  input().pointerCancel(3);
  frame();
  EXPECT_TRUE(heard.empty()) << "a cancelled touch presses nothing";
}

TEST_F(WidgetsTest, EveryCameraNamedGuiCameraPressesAndTheRayKeepsToItsLengthAndLayers) {
  engine::GameObject& far = button("btn_far", {0, 0});
  // The front of the box is now 29.9 units away: out of reach for a ray of 10, within one of 40.
  far.transform().setLocalPosition({0, 0, 30});
  EXPECT_TRUE(GuiTouch::namesAt(pixel({0, 0}), 10).empty());
  EXPECT_EQ(GuiTouch::namesAt(pixel({0, 0}), 40), (std::vector<std::string>{"btn_far"}));
  // The mask has one bit per layer, so 1u << 5 lets layer 5 through and 1u << 4 doesn't.
  far.setLayer(5);
  EXPECT_TRUE(GuiTouch::namesAt(pixel({0, 0}), 40, 1u << 4).empty());
  EXPECT_EQ(GuiTouch::namesAt(pixel({0, 0}), 40, 1u << 5).size(), 1u);
  far.setLayer(engine::kLayerIgnoreRaycast);
  EXPECT_TRUE(GuiTouch::namesAt(pixel({0, 0}), 40).empty()) << "the default mask skips the ignore layer";

  // Back on a layer the default mask includes, or the camera checks below would find nothing.
  far.setLayer(0);
  engine::GameObject& second = t.world().createObject("GUI Camera");
  auto& copy = second.addComponent<engine::Camera>();
  copy.orthographic = true;
  copy.orthographicSize = 5;
  t.world().createObject("Main Camera").addComponent<engine::Camera>();
  // One box seen by two GUI cameras is listed twice, so callers must expect duplicates.
  EXPECT_EQ(GuiTouch::namesAt(pixel({0, 0}), 40), (std::vector<std::string>{"btn_far", "btn_far"}));
  EXPECT_EQ(GuiTouch::guiCamera(), second.getComponent<engine::Camera>()) << "the last one";
}

TEST_F(WidgetsTest, ButtonEffectGrowsAndTintsAtOnceWhilePressedAndEasesBack) {
  engine::GameObject& object = button("btn_play", {0, 0});
  object.transform().setLocalScale({2, 1, 1});
  // The tagged child has to exist before the effect is added, because its sprite is expected in
  // the released colour straight after.
  engine::GameObject& look = t.world().createObject("Look", &object.transform());
  look.setTag("ButtonEffect");
  auto& sprite = look.addComponent<engine::SpriteRenderer>();
  sprite.color = {0.3f, 0.3f, 0.3f, 1};
  auto& effect = object.addComponent<ButtonEffect>();
  EXPECT_EQ(sprite.color, vec4(1)) << "released colour on creation";

  struct Step {
    const char* what;
    std::vector<vec2> touches;  // fingers down this frame, in finger order
    bool pressed;
  };
  const Step steps[] = {
      {"no touch", {}, false},
      {"on the button", {{0, 0}}, true},
      {"first on, second elsewhere: the last decides", {{0, 0}, {3, 3}}, false},
      {"first elsewhere, second on", {{3, 3}, {0, 0}}, true},
  };
  for (const Step& step : steps) {
    // The previous step's fingers are cancelled and given a frame to disappear, as the new ones
    // reuse the same ids from 0.
    input().cancelAllPointers();
    t.frames(1);
    for (std::size_t i = 0; i < step.touches.size(); ++i)
      input().pointerDown(static_cast<int>(i), pixel(step.touches[i]));
    t.frames(1);
    EXPECT_EQ(effect.isPressed(), step.pressed) << step.what;
  }
  // Pressed in one frame: scale and colour jump to their targets (t = 1/60 * 100 > 1).
  EXPECT_NEAR(object.transform().localScale().x, 2.04f, 1e-5);
  EXPECT_EQ(sprite.color, vec4(0, 1, 0, 1));
  // The last step left the button pressed, so the easing starts from the full 2.04 and from green.
  input().cancelAllPointers();
  t.frames(1);  // the cancelled touches are still seen this frame
  t.frames(1);  // released: a twelfth of the gap per frame
  // The first eased frame closes 0.04 / 12 = 0.0033 of the scale gap, giving 2.0367, while red
  // climbs from 0 to 0.083.
  EXPECT_NEAR(object.transform().localScale().x, 2.04f - 0.04f / 12, 1e-5);
  EXPECT_NEAR(sprite.color.r, 1.0f / 12, 1e-5);
  // After 61 eased frames about 0.04 * (11/12)^61 = 0.0002 of the growth is left, well inside the
  // tolerance.
  t.frames(60);
  EXPECT_NEAR(object.transform().localScale().x, 2.0f, 1e-3);
}

TEST_F(WidgetsTest, ButtonEffectJumpsWhilePausedAndWithoutALookOnlyScales) {
  engine::GameObject& object = button("btn_resume", {0, 0});
  auto& effect = object.addComponent<ButtonEffect>();
  effect._scaleFactor = 0.5f;
  input().pointerDown(1, pixel({0, 0}));
  t.frames(1);
  input().pointerUp(1);
  t.frames(1);
  // With no game time passing, easing by frame time would leave the button stuck at its size. The
  // effect has to jump to its target instead, so that buttons still respond while the game is
  // paused.
  t.runtime().time().setTimeScale(0);
  t.frames(1);  // the released target in a single frame
  EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
  input().pointerDown(1, pixel({0, 0}));
  t.frames(1);
  EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.5f);

  // The renderers the scene names are all tinted, the first one decides when to stop.
  engine::GameObject& other = button("btn_other", {3, 0});
  auto& a = t.world().createObject("A", &other.transform()).addComponent<engine::SpriteRenderer>();
  a.color = {0.5f, 0.5f, 0.5f, 1};
  auto& b = t.world().createObject("B", &other.transform()).addComponent<engine::SpriteRenderer>();
  b.color = {0, 0, 0, 1};
  // Built from a template so that the renderers are already listed when the component first runs;
  // added to a live object, it sets its colours at once.
  t.world().instantiate(*engine::makeTemplate("Btn", [&](engine::GameObject& root) {
    auto& e = root.addComponent<ButtonEffect>();
    e._ButtonRenders = {&a, &b};
    e._ColorPressed = {1, 0, 0, 1};
  }));
  input().pointerUp(1);
  t.frames(1);
  EXPECT_EQ(a.color, vec4(1));
  // The first renderer is already at the released colour, so no tinting runs and the second keeps
  // its black.
  EXPECT_EQ(b.color, vec4(0, 0, 0, 1)) << "only the first is set on creation";
}

TEST_F(WidgetsTest, BtnControllerShowsItsOnLook) {
  auto& controller = t.world().createObject("btn_sound").addComponent<BtnController>();
  controller.changeSprite(true);  // no look: nothing to do
  engine::GameObject& on = t.world().createObject("On");
  controller._btnOn = &on;
  for (bool enabled : {false, true, false}) {
    controller.changeSprite(enabled);
    EXPECT_EQ(on.activeSelf(), enabled);
  }
}

TEST_F(WidgetsTest, TheScreenScaleFollowsTheWindow) {
  auto& background = t.world().createObject("Background").addComponent<BackGroundScale>();
  EXPECT_FLOAT_EQ(background.transform().localScale().x, 1.0f);
  struct Case {
    int width, height;
    float factor;
  };
  // The factor is the window's aspect divided by 5:3, held between 0.5 and 2. 1920x1080 gives
  // 1.778 / 1.667 = 1.067; 720x1280 would give 0.34 and 4000x1000 would give 2.4, so both are cut
  // off at the limits.
  const Case cases[] = {{1920, 1080, 1.0666667f}, {800, 480, 1.0f},   {2400, 1080, 1.3333333f},
                        {720, 1280, 0.5f},        {4000, 1000, 2.0f}, {1280, 1024, 0.75f}};
  for (const Case& c : cases) {
    t.runtime().screen().width = c.width;
    t.runtime().screen().height = c.height;
    t.frames(1);
    EXPECT_NEAR(background.transform().localScale().x, c.factor, 1e-5) << c.width << "x" << c.height;
    EXPECT_EQ(background.transform().localScale().y, 1.0f);
  }
}

// Elements laid out inside the 5:3 reference screen stay inside the window, at their
// edge, whatever its shape: the screen's root takes the screen scale, the anchored
// element keeps to its corner, keeps its shape (the root's stretch across is undone on
// it) and shrinks evenly when the layout is wider than the view.
TEST_F(WidgetsTest, AnchoredElementsStayInsideTheWindowInAnyShape) {
  engine::GameObject& root = t.world().createObject("Screen");
  root.addComponent<BackGroundScale>();
  engine::GameObject& corner = button("btn_cruz", {0, 0}, &root.transform());
  corner.transform().setLocalScale({1.4f, 1.4f, 1});  // 1.4 units wide
  auto& anchor = corner.addComponent<ScreenAnchor>();
  anchor.anchor = {1, 1};
  anchor.offset = {-1, -1};
  // Half the width of the reference view: half its height, 5, times 5/3.
  anchor.referenceHalfWidth = 8.333f;
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1280, 768}, Case{720, 1280}, Case{1920, 1080}, Case{3440, 1440}, Case{5000, 1000}}) {
    t.runtime().screen().width = c.width;
    t.runtime().screen().height = c.height;
    // The second frame lets the anchor see the root's new scale even if it updates before the
    // root.
    t.frames(2);
    const vec3 p = camera->worldToScreenPoint(corner.transform().position());
    // Height / 10 is the number of pixels in a unit, as the view is 10 units high. At 1280x768 the
    // half width is 0.5 * 1.4 * 76.8 = 53.8 pixels.
    const float halfWide = 0.5f * corner.transform().lossyScale().x * static_cast<float>(c.height) / 10;
    const float halfHigh = 0.5f * corner.transform().lossyScale().y * static_cast<float>(c.height) / 10;
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_LE(p.x + halfWide, static_cast<float>(c.width) + 0.5f);
    EXPECT_LE(p.y + halfHigh, static_cast<float>(c.height) + 0.5f);
    // The inner edge must lie in the last 40% of the window: past pixel 432 when it is 720 wide.
    EXPECT_GT(p.x - halfWide, 0.6f * static_cast<float>(c.width)) << "still in its corner";
    EXPECT_GT(p.y - halfHigh, 0.6f * static_cast<float>(c.height));
    EXPECT_EQ(GuiTouch::namesAt({p.x, p.y}, 10), (std::vector<std::string>{"btn_cruz"}));
    EXPECT_NEAR(halfWide, halfHigh, 1e-3 * halfHigh) << "square as laid out";
  }
  t.runtime().screen() = {1280, 768, 96};
  t.frames(2);
  EXPECT_NEAR(corner.transform().localPosition().x, 8.333f - 1, 1e-3) << "the reference screen: as laid out";
  // Half the view's height less the offset: 5 - 1.
  EXPECT_NEAR(corner.transform().localPosition().y, 4, 1e-3);
}

}  // namespace
