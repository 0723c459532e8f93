// The menus in windows of every shape: buttons keep the shape they are laid out with
// (no stretch across), stay inside the window, and the garage's car fills a portrait one.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/GuiTouch.h"
#include "game/common/ObjectNames.h"
#include "tests/support/TestRuntime.h"

namespace {

struct WindowSize {
  int width, height;
};
// Width over height runs from 0.56 (720x1280) through 1 (1024x1024) to about 2.37 (2560x1080). The
// two portrait sizes share one shape at different resolutions, which shows up anything laid out in
// fixed pixels.
const WindowSize kWindows[] = {{1280, 768}, {720, 1280}, {1080, 1920}, {1920, 1080}, {2560, 1080}, {1024, 1024}};

class MenuShapeTest : public ::testing::Test {
 protected:
  // The size is set before the scene loads, so the scene is built in the window under test. One
  // runtime serves all calls within a test, so objects and cameras found after an earlier call
  // must be looked up again.
  void open(const WindowSize& window, const std::string& scene) {
    t_.runtime().screen().width = window.width;
    t_.runtime().screen().height = window.height;
    content::registerScenes();
    world().loadScene(scene);
    t_.frames(3);  // anchored groups settle when the screen starts
  }
  engine::World& world() { return t_.world(); }

 private:
  testing_support::TestRuntime t_;
};

TEST_F(MenuShapeTest, ButtonsKeepTheirShapeAndStayInsideTheWindow) {
  for (const char* scene : {SceneNames::SceneMainMenu, SceneNames::SceneCarSelection, SceneNames::SceneModeSelection,
                            SceneNames::SceneTimeSelection}) {
    for (const WindowSize& window : kWindows) {
      SCOPED_TRACE(testing::Message() << scene << " " << window.width << "x" << window.height);
      open(window, scene);
      // Fetched after open(), because each call loads a scene with its own camera.
      const engine::Camera& camera = *GuiTouch::guiCamera();
      int buttons = 0;
      for (engine::BoxCollider* box : world().findObjectsOfType<engine::BoxCollider>()) {
        const engine::GameObject& object = box->gameObject();
        // rfind with position 0 matches only at the start of the name: "btn_play" gives 0, while a
        // name without that prefix gives npos and is skipped. Inactive buttons are not on screen,
        // so their place doesn't matter.
        if (object.name().rfind("btn_", 0) != 0 || !object.activeInHierarchy()) continue;
        ++buttons;
        const engine::Transform& tr = box->transform();
        const engine::vec3 scale = tr.lossyScale();
        // The world scale includes every parent, so a stretched group is caught even when the
        // button's own scale is even. The tolerance is relative: at a scale of 2 the axes may
        // differ by 0.002.
        EXPECT_NEAR(scale.x, scale.y, 1e-3f * scale.y) << object.name() << " is stretched across";
        const engine::vec3 half = 0.5f * box->size();
        // Two opposite corners are enough for an upright rectangle, since they hold its lowest and
        // highest x and y.
        for (const engine::vec3 corner : {engine::vec3{-half.x, -half.y, 0}, engine::vec3{half.x, half.y, 0}}) {
          const engine::vec3 p = camera.worldToScreenPoint(tr.transformPoint(corner));
          // Half a pixel of slack absorbs float rounding for a button flush with the edge, so a
          // 720 wide window accepts x from -0.5 to 720.5.
          EXPECT_GE(p.x, -0.5f) << object.name();
          EXPECT_LE(p.x, window.width + 0.5f) << object.name();
          EXPECT_GE(p.y, -0.5f) << object.name();
          EXPECT_LE(p.y, window.height + 0.5f) << object.name();
        }
      }
      // Without this the checks above would pass on a scene where no button was found.
      EXPECT_GT(buttons, 0);
      // Covers every text found, not only the labels on buttons.
      for (engine::TextMesh* text : world().findObjectsOfType<engine::TextMesh>()) {
        const engine::vec3 scale = text->transform().lossyScale();
        EXPECT_NEAR(scale.x, scale.y, 1e-3f * scale.y) << "\"" << text->text << "\" is stretched across";
      }
    }
  }
}

// The menus in the middle of a portrait window take its width, not the reference
// screen's: the main menu's PLAY stays a big button.
TEST_F(MenuShapeTest, TheMiddleMenusUseThePortraitWidth) {
  for (const WindowSize& window : {WindowSize{720, 1280}, WindowSize{1080, 1920}}) {
    SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
    open(window, SceneNames::SceneMainMenu);
    const engine::Camera& camera = *GuiTouch::guiCamera();
    const engine::GameObject& play = *world().find("btn_play");
    const engine::vec3 half = 0.5f * play.getComponent<engine::BoxCollider>()->size();
    const engine::vec3 left = camera.worldToScreenPoint(play.transform().transformPoint(-half));
    const engine::vec3 right = camera.worldToScreenPoint(play.transform().transformPoint(half));
    // PLAY must be wider than 360 pixels in the 720 window and 540 in the 1080 one.
    EXPECT_GT(right.x - left.x, 0.5f * static_cast<float>(window.width));
  }
}

TEST_F(MenuShapeTest, TheGarageCarFillsAPortraitWindowAcross) {
  for (const WindowSize& window : {WindowSize{720, 1280}, WindowSize{1080, 1920}}) {
    SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
    open(window, SceneNames::SceneCarSelection);
    // The car is seen through the main camera, not the GUI camera that the button tests use.
    const engine::Camera& camera = *world().find(ObjectNames::MainCamera)->getComponent<engine::Camera>();
    const engine::vec3 middle = world().find("Base")->transform().position();
    const float radius = 3.6f;  // the turntable's
    const engine::vec3 left = camera.worldToScreenPoint(middle - engine::vec3{radius, 0, 0});
    const engine::vec3 right = camera.worldToScreenPoint(middle + engine::vec3{radius, 0, 0});
    // The absolute value makes the check independent of which side the camera looks from. The 7.2
    // units across the turntable must cover more than 576 of 720 pixels, or 864 of 1080.
    EXPECT_GT(std::abs(right.x - left.x), 0.8f * static_cast<float>(window.width));
  }
}

}  // namespace
