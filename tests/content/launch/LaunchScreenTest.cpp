// The first scene says what the launch is doing from its first frame, and its bar
// only moves on.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderers.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(LaunchScreen, FromTheFirstFrameTheNameAndTheLaunchStepShowAndTheBarOnlyFills) {
  testing_support::TestRuntime t;
  // Set before the scene loads, so the launch runs without a connection from its start and has to
  // show the offline message awaited below.
  t.runtime().application().setOffline(true);
  content::registerScenes();
  t.world().loadScene(content::firstSceneName());
  t.world().endFrame();  // built, not a frame run yet
  auto* title = t.world().findComponent<engine::TextMesh>("Title");
  auto* status = t.world().findComponent<engine::TextMesh>("LaunchStatus");
  auto* bar = t.world().findComponent<engine::MeshRenderer>("LaunchBar");
  ASSERT_TRUE(title && status && bar);
  EXPECT_EQ(title->text, "SKARVEL");
  EXPECT_EQ(status->text.rfind("Starting the game services", 0), 0u) << status->text;
  float fill = bar->materials.at(0)->getFloat("_Width");
  bool offlineSaid = false;
  // At most 180 frames are run, so a launch that never leaves the first scene ends the loop
  // instead of hanging the test.
  for (int frame = 0; frame < 60 * 3 && t.world().activeSceneName() == content::firstSceneName(); ++frame) {
    t.frames(1);
    // Checked again straight after the frame, because title, status and bar belong to the first
    // scene and must not be read once another scene has replaced it.
    if (t.world().activeSceneName() != content::firstSceneName()) break;
    const float now = bar->materials.at(0)->getFloat("_Width");
    EXPECT_GE(now, fill);
    fill = now;
    // Kept once seen, since the status text may move on to another step before the loop ends.
    offlineSaid = offlineSaid || status->text.rfind("No connection: starting offline", 0) == 0;
  }
  EXPECT_TRUE(offlineSaid);
  EXPECT_GT(fill, 0.5f);
}

}  // namespace
