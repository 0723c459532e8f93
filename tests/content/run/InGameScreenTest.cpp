#include <gtest/gtest.h>

#include "content/run/InGameScreen.h"
#include "content/run/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/hud/HUD.h"
#include "game/hud/ScreenHitArea.h"
#include "game/run/Common.h"
#include "game/run/Configuration.h"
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
      Configuration::DiscardInstance();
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
      camera.orthographicSize = layout.screenHalfHeight;
      t.world().instantiate(*content::inGameScreenTemplate(layout));
      t.frames(1);

      std::vector<content::HudControl> expected = layout.schemes[static_cast<std::size_t>(scheme - 1)];
      expected.insert(expected.end(), layout.always.begin(), layout.always.end());
      int reachable = 0;
      for (ScreenHitArea* area : t.world().findObjectsOfType<ScreenHitArea>(true)) {
        const engine::vec3 p = camera.worldToScreenPoint(area->transform().position());
        const engine::Ray ray = camera.screenPointToRay({p.x, p.y});
        engine::GameObject* hit = ScreenHitArea::firstHit(ray, 10, 1u << content::kScreenLayer);
        if (!area->gameObject().activeInHierarchy()) {
          EXPECT_NE(hit, &area->gameObject()) << area->gameObject().name();
          continue;
        }
        EXPECT_EQ(hit, &area->gameObject()) << area->gameObject().name();
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, size.width);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, size.height);
        ++reachable;
      }
      EXPECT_EQ(reachable, static_cast<int>(expected.size()));
      Configuration::DiscardInstance();
    }
  }
}

}  // namespace
