/*
 * Builds the in-run screen from its layout and checks its controls through the camera, as a finger
 * on the glass would meet them. The first test casts a ray through each control's centre and
 * expects to hit that control if it is active. The second keeps one screen alive while the window
 * changes shape, and checks bounds, proportions and overlaps. Both set the input modes in the
 * shared Configuration before the screen is instantiated, then run a frame before measuring.
 */
#include <gtest/gtest.h>

#include "content/run/InGameScreen.h"
#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/hud/HUD.h"
#include "tests/support/TestRuntime.h"

namespace {

// Every control of every scheme is where a finger can reach it, on screens of
// different shapes, and only the controls of the scheme in use answer.
TEST(InGameScreenTest, EveryControlOfTheSchemeInUseIsReachableAndOnlyThose) {
  const content::HudLayout layout = content::loadHudLayout();
  struct Screen {
    int width, height;
  };
  for (const Screen size : {Screen{1280, 768}, Screen{2400, 1080}, Screen{1024, 768}}) {
    for (int scheme = 1; scheme <= 3; ++scheme) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " scheme " << scheme);
      // A new runtime for each size and scheme, so the only colliders in the world are those of
      // the screen built below.
      testing_support::TestRuntime t;
      t.runtime().screen().width = size.width;
      t.runtime().screen().height = size.height;
      const sInputMode mode = Common::inputScheme(scheme);
      Configuration::Instance().setTurnMode(mode.turnMode);
      Configuration::Instance().setAccelerationMode(mode.accelerateMode);
      engine::GameObject& cameraObject = t.world().createObject("GUI Camera");
      cameraObject.transform().setPosition(content::kScreenCameraPosition);
      auto& camera = cameraObject.addComponent<engine::Camera>();
      camera.orthographic = true;
      // An orthographic camera shows twice this value in world units from bottom to top, whatever
      // the window's size; the width seen follows from the window's shape.
      camera.orthographicSize = layout.screenHalfHeight;
      t.world().instantiate(*content::inGameScreenTemplate(layout));
      t.frames(1);

      // Schemes count from 1 and the layout's list from 0. The controls shown in every scheme are
      // added to those of the scheme in use.
      std::vector<content::HudControl> expected = layout.schemes[static_cast<std::size_t>(scheme - 1)];
      expected.insert(expected.end(), layout.always.begin(), layout.always.end());
      int reachable = 0;
      // The argument brings in inactive objects too, so the controls of the other schemes are also
      // tried, and must not answer.
      for (engine::BoxCollider* area : t.world().findObjectsOfType<engine::BoxCollider>(true)) {
        // The centre is projected to a pixel and a ray is sent back through that pixel, the path a
        // touch takes. The ray reaches 10 units and sees only the screen's layer; hit is null when
        // it meets nothing.
        const engine::vec3 p = camera.worldToScreenPoint(area->transform().position());
        const engine::Ray ray = camera.screenPointToRay({p.x, p.y});
        engine::RaycastHit found;
        engine::GameObject* hit =
            engine::physics().raycast(ray, found, 10, 1u << content::kScreenLayer) && found.collider()
                ? &found.collider()->gameObject()
                : nullptr;
        if (!area->gameObject().activeInHierarchy()) {
          // Another control may lie at the same spot and answer instead, so the hit need not be
          // null, only not this one.
          EXPECT_NE(hit, &area->gameObject()) << area->gameObject().name();
          continue;
        }
        // The hit must be this very control: one lying behind another would be on the screen but
        // fail here.
        EXPECT_EQ(hit, &area->gameObject()) << area->gameObject().name();
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, size.width);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, size.height);
        ++reachable;
      }
      // Without this count, a control that was never built or stayed inactive would go unnoticed,
      // as the loop checks only what it finds.
      EXPECT_EQ(reachable, static_cast<int>(expected.size()));
    }
  }
}

// The shapes a window may have: landscape, portrait, wide and ultra-wide. One in-run
// screen lives through all of them, as a window resized while a run goes on.
TEST(InGameScreenTest, EveryControlAndReadoutStaysInsideTheWindowWhateverItsShape) {
  const content::HudLayout layout = content::loadHudLayout();
  for (int scheme = 1; scheme <= 3; ++scheme) {
    testing_support::TestRuntime t;
    const sInputMode mode = Common::inputScheme(scheme);
    Configuration::Instance().setTurnMode(mode.turnMode);
    Configuration::Instance().setAccelerationMode(mode.accelerateMode);
    engine::GameObject& cameraObject = t.world().createObject("GUI Camera");
    cameraObject.transform().setPosition(content::kScreenCameraPosition);
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = layout.screenHalfHeight;
    struct Shape {
      int width, height;
    };
    const Shape shapes[] = {{720, 1280}, {1280, 768}, {1920, 1080}, {3440, 1440}};
    t.runtime().screen().width = shapes[0].width;  // the screen opens portrait, then turns
    t.runtime().screen().height = shapes[0].height;
    engine::GameObject& hud = t.world().instantiate(*content::inGameScreenTemplate(layout));
    for (const Shape shape : shapes) {
      SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << " scheme " << scheme);
      t.runtime().screen().width = shape.width;
      t.runtime().screen().height = shape.height;
      // This frame lets the living screen take up the new window size; the measurements below
      // would otherwise be of the previous shape.
      t.frames(1);
      EXPECT_FLOAT_EQ(hud.transform().localScale().x, Configuration::Instance().getScaleXFactor());
      // Allows half a pixel beyond each edge, so a control flush with the border does not fail
      // through rounding.
      const auto inside = [&](const engine::vec3& world, const std::string& what) {
        const engine::vec3 p = camera.worldToScreenPoint(world);
        EXPECT_GE(p.x, -0.5f) << what;
        EXPECT_LE(p.x, shape.width + 0.5f) << what;
        EXPECT_GE(p.y, -0.5f) << what;
        EXPECT_LE(p.y, shape.height + 0.5f) << what;
      };
      std::vector<engine::Bounds> controls;
      for (engine::BoxCollider* control : hud.getComponentsInChildren<engine::BoxCollider>()) {
        const engine::Bounds box = control->bounds();
        // Both opposite corners are checked, so the whole box has to be inside and not just its
        // centre.
        inside(box.min, control->gameObject().name());
        inside(box.max, control->gameObject().name());
        // Square buttons stay square: the screen's stretch is undone on each.
        const engine::vec3 size = box.size();
        const auto& data = control->getComponent<engine::BoxCollider>()->size();
        // Compares proportions, not sizes: the box in the world may be scaled, but its width to
        // height must match the collider's own.
        EXPECT_NEAR(size.x / size.y, data.x / data.y, 1e-3f) << control->gameObject().name();
        for (const engine::Bounds& other : controls) {
          // Boxes overlap only if they do so on both axes. The slack lets neighbours touch: if one
          // ends at x = 1 and the next starts there, 1 < 1 - 0.0001 is false. Comparing with the
          // earlier boxes only tests each pair once.
          EXPECT_FALSE(box.min.x < other.max.x - 1e-4f && other.min.x < box.max.x - 1e-4f &&
                       box.min.y < other.max.y - 1e-4f && other.min.y < box.max.y - 1e-4f)
              << control->gameObject().name() << " overlaps another control";
        }
        controls.push_back(box);
      }
      // Keeps the checks above from passing on a screen with no controls at all.
      EXPECT_FALSE(controls.empty());
      for (engine::TextMesh* label : hud.getComponentsInChildren<engine::TextMesh>()) {
        if (label->transform().parent()->gameObject().name() == "Look") continue;  // a bonus panel
        // Only the label's anchor point is tested, not the extent of its text.
        inside(label->transform().position(), label->gameObject().name());
      }
      // The bonus panels wait wholly off the screen until a bonus brings them in.
      for (engine::SpriteRenderer* look : hud.getComponentsInChildren<engine::SpriteRenderer>()) {
        if (look->gameObject().name() != "Look") continue;
        const float halfWidth = look->size.x / 2 * look->transform().lossyScale().x;
        const float x = camera.worldToScreenPoint(look->transform().position()).x;
        // Pixels in a world unit, the same across as up. With a half height of 5, for example, a
        // window 1280 high would give 1280 / 10 = 128.
        const float pixelsPerUnit = static_cast<float>(shape.height) / (2 * layout.screenHalfHeight);
        // Off the screen means the right edge is at or left of pixel 0, or the left edge is at or
        // beyond the window's width, each with half a pixel of slack.
        EXPECT_TRUE(x + halfWidth * pixelsPerUnit <= 0.5f || x - halfWidth * pixelsPerUnit >= shape.width - 0.5f)
            << look->transform().parent()->gameObject().name() << " shows at " << x;
      }
    }
  }
}

}  // namespace
