/*
 * Draws whole scenes into a shared GL window, reads the pixels back and checks them by brightness,
 * hue and share of changed pixels instead of against stored pictures. The fixture's helpers build
 * on each other: SetUp borrows the window, openRun loads a run into a fresh runtime, play steps
 * and draws it, and withoutHud draws the same moment again with the screens left out. Stepping the
 * world and drawing it are separate calls, so a test must draw after stepping before it reads
 * pixels or renderer statistics.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/autopilot/Autopilot.h"
#include "content/Scenes.h"
#include "content/world/RoadData.h"
#include "content/world/RoadPieceTemplates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/Configuration.h"
#include "game/traffic/IACarController.h"
#include "game/vehicles/CarController.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::GlTestWindow;

// The run scenes as the game builds them, drawn frame by frame as the desktop does.
class RunSceneSmoke : public ::testing::Test {
 protected:
  // Both early ways out, the skip and the failed ASSERT, keep gtest from running the test body, so
  // the tests use gl_->renderer without checking it again.
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no DISPLAY: the desktop smoke test runs under Xvfb (xvfb-run -a ctest)";
    gl_ = &GlTestWindow::shared();
    ASSERT_TRUE(gl_->ready()) << gl_->error;
  }

  // Screen size and night mode go in before loadScene, so the scene is built with both in place.
  // The function has to stay void, because ASSERT_TRUE returns from the function it stands in.
  void openRun(testing_support::TestRuntime& t, bool night) {
    t.runtime().screen().width = GlTestWindow::kWidth;
    t.runtime().screen().height = GlTestWindow::kHeight;
    content::registerScenes();
    Configuration::Instance().setNightMode(night);
    ASSERT_TRUE(t.world().loadScene(night ? SceneNames::SceneInGameNight : SceneNames::SceneInGame));
    t.world().endFrame();
  }

  // Plays `seconds` of the run with the autopilot driving, drawing every frame.
  desktop::Image play(testing_support::TestRuntime& t, double seconds) {
    // Made anew on each call, so nothing the autopilot remembers passes from one play to the next.
    Autopilot autopilot;
    // Sixty frames to the second, matching the step that draw hands to the renderer: 4 seconds
    // make 240 frames, and a fraction of a frame is cut off.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      // The input has to be written before the frame is stepped, or the cars would answer it one
      // frame late.
      autopilot.apply(t.runtime().input());
      t.frames(1);
      draw(t);
    }
    // Only the last frame drawn is returned.
    return gl_->renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight);
  }

  // Renders without stepping the world, so two calls in a row show the same world state.
  void draw(testing_support::TestRuntime& t) {
    gl_->renderer->render(t.world(), t.runtime().environment(), GlTestWindow::kWidth, GlTestWindow::kHeight,
                          1.0f / 60.0f);
  }

  // The same frame without the screens' camera: what the HUD adds.
  desktop::Image withoutHud(testing_support::TestRuntime& t) {
    auto* gui = t.world().find("GUI Camera")->getComponent<engine::Camera>();
    const std::uint32_t mask = gui->cullingMask;
    // With an empty mask the camera stays in the scene but draws no layer. The old mask is put
    // back as soon as the frame is drawn, so later frames show the HUD again.
    gui->cullingMask = 0;
    draw(t);
    gui->cullingMask = mask;
    return gl_->renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight);
  }

  // Borrowed from GlTestWindow::shared(), never deleted here, and null until SetUp has found a
  // display.
  GlTestWindow* gl_ = nullptr;
};

TEST_F(RunSceneSmoke, DayAndNightRunsShowRoadSkyAndHud) {
  struct Case {
    bool night;
    const char* name;
  };
  // Filled by the day case and read by the night case, so day has to stay first in the list.
  double dayMean = 0;
  for (const Case c : {Case{false, "run-day"}, Case{true, "run-night"}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestRuntime t;
    openRun(t, c.night);
    const desktop::Image image = play(t, 4);
    pixels::keep(image, c.name);
    EXPECT_EQ(gl_->renderer->glErrorCount(), 0);

    double mean = 0;
    // A night frame is dark all over and its luminance varies less, hence the lower limit.
    EXPECT_GT(pixels::luminanceSpread(image, &mean), c.night ? 6.0 : 20.0) << "the frame is nearly one colour";
    // Heights count from the bottom of the image, so 0.05 to 0.2 is a strip near the lower edge
    // and the sky's 0.9 to 0.97 lies near the top.
    const pixels::Rgb road = pixels::region(image, 0.35f, 0.05f, 0.65f, 0.2f);
    const pixels::Rgb sky = pixels::region(image, 0.3f, 0.9f, 0.7f, 0.97f);
    // Grey is judged by red and blue alone: 120 against 100 passes, 130 against 100 does not.
    EXPECT_LT(std::fabs(road.r - road.b), 25) << "the road below the car is grey";
    if (!c.night) {
      dayMean = mean;
      EXPECT_GT(road.luminance(), 30);
      EXPECT_GT(sky.b, sky.r + 20) << "the sky is blue";
      EXPECT_GT(sky.luminance(), road.luminance());
    } else {
      // A day mean of 100 asks for a night mean below 60.
      EXPECT_LT(mean, dayMean * 0.6) << "night is darker than day";
      EXPECT_LT(sky.luminance(), 60) << "the night sky is dark";
      EXPECT_GE(sky.b, sky.r);
    }
    // The world is not stepped between the two pictures, so the moving road does not count as a
    // change.
    const double hud = pixels::changedShare(image, withoutHud(t));
    EXPECT_GT(hud, 0.01) << "the HUD is not drawn";
    EXPECT_LT(hud, 0.5) << "the HUD hides the road";
  }
}

}  // namespace

namespace {

// One piece of every road type in front of a camera under the day sky: each draws,
// and each looks its own.
TEST_F(RunSceneSmoke, EveryRoadTypeDrawsItsOwnScenery) {
  const content::RoadData road = content::loadRoadData();
  std::vector<desktop::Image> shots;
  // Each type gets its own runtime, so no piece of the last shot stands in the next one.
  for (const auto& [type, name] : content::roadTypeNames()) {
    SCOPED_TRACE(name);
    testing_support::TestRuntime t;
    t.runtime().screen().width = GlTestWindow::kWidth;
    t.runtime().screen().height = GlTestWindow::kHeight;
    engine::GameObject& eye = t.world().createObject("Main Camera");
    // Half the road's width centres the eye across the road, which puts the asphalt in the lower
    // middle that is measured below.
    eye.transform().setPosition({road.roadWidth / 2, 12, 8});
    eye.transform().setEulerAngles({18, 0, 0});
    auto& camera = eye.addComponent<engine::Camera>();
    // No scene is loaded here, so this colour stands in for the sky.
    camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    engine::GameObject& sun = t.world().createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<engine::Light>().type = engine::LightType::Directional;
    t.world().instantiate(*content::roadPieceTemplate(type, 0, road));
    t.frames(1);
    draw(t);
    // Shots are stored in the order of roadTypeNames(), and the comparison at the end uses their
    // index to name the types.
    shots.push_back(gl_->renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight));
    pixels::keep(shots.back(), std::string("road-") + name);
    EXPECT_EQ(gl_->renderer->glErrorCount(), 0);

    double mean = 0;
    EXPECT_GT(pixels::luminanceSpread(shots.back(), &mean), 15.0) << "the piece is nearly one colour";
    const pixels::Rgb asphalt = pixels::region(shots.back(), 0.45f, 0.05f, 0.55f, 0.15f);
    EXPECT_LT(std::fabs(asphalt.r - asphalt.b), 25) << "the road in the lower middle is grey";
  }
  // Pieces of one look (a field and its crossing) differ at least in their crossing.
  for (std::size_t a = 0; a < shots.size(); ++a) {
    // Starting at a + 1 compares each pair once and no shot with itself: four types would give six
    // pairs. The limit asks for a change in just over 2 pixels of 1000.
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      EXPECT_GT(pixels::changedShare(shots[a], shots[b]), 0.002)
          << content::roadTypeNames()[a].second << " looks like " << content::roadTypeNames()[b].second;
    }
  }
}

}  // namespace

namespace {

// The player's car driven into a traffic car: the frames after the hit show what it
// threw off, and the body keeps a dent.
TEST_F(RunSceneSmoke, ACrashThrowsSparksAndDebrisAndDentsTheBody) {
  testing_support::TestRuntime t;
  openRun(t, false);
  IACarController* victim = nullptr;
  // Plays a second at a time, at most 15, and stops after the first second that ends with an
  // active traffic car.
  for (int second = 0; second < 15 && !victim; ++second) {
    play(t, 1);  // past the countdown, until traffic is out
    for (engine::GameObject* car : t.world().findAllWithTag("IACar")) {
      auto* controller = car->getComponent<IACarController>();
      // Cars that are not active are passed over. With several active ones, the last in the list
      // becomes the victim.
      if (controller && controller->getIsActive()) victim = controller;
    }
  }
  engine::GameObject* player = t.world().findWithTag("PlayerCar");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(victim, nullptr) << "no traffic on the road";
  const engine::vec3 at = player->transform().position();
  // Same x and 7 units ahead, so the player runs straight into it. Against a standing car, 7 units
  // at 40 a second take about 0.18 s, some 10 frames, which puts the hit before the pictures that
  // start at frame 16.
  victim->transform().setPosition({at.x, 0.1f, at.z + 7});
  player->getComponent<engine::Rigidbody>()->setVelocity({0, 0, 40});
  auto* body = player->getComponent<CarController>()->_body.get();
  // Copies the mesh itself, not the pointer: vertices moved in place would otherwise move in both
  // and the dent would measure zero.
  const engine::MeshPtr before = std::make_shared<engine::Mesh>(*body->mesh);
  // Quad vertices of the last frame drawn before the hit, the level the burst is measured against.
  const std::size_t quiet = gl_->renderer->stats().quadVertices;

  std::size_t busiest = 0;
  std::vector<desktop::Image> frames;
  for (int frame = 0; frame < 40; ++frame) {
    t.frames(1);
    draw(t);
    // Keeps the peak, since the frame in which the most particles are alive is not known
    // beforehand.
    busiest = std::max(busiest, gl_->renderer->stats().quadVertices);
    if (frame == 24)
      pixels::keep(gl_->renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight), "crash-close");
    // Even frames from 16 to 34 make ten pictures, two rows of five on the sheet.
    if (frame >= 16 && frame < 36 && frame % 2 == 0)
      frames.push_back(gl_->renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight));
  }
  pixels::keep(pixels::sheet(frames, 5, 3), "crash");
  // A quad takes 6 vertices as two triangles, so 600 more than before the hit mean 100 more
  // particles.
  EXPECT_GT(busiest, quiet + 6 * 100) << "the hit threw off no more than a hundred particles";
  float deepest = 0;
  // Vertices are compared by index, up to the shorter of the two lists, and the largest shift
  // counts as the depth of the dent.
  for (std::size_t i = 0; i < before->vertices.size() && i < body->mesh->vertices.size(); ++i) {
    deepest = std::max(deepest, glm::length(body->mesh->vertices[i] - before->vertices[i]));
  }
  EXPECT_GT(deepest, 0.05f) << "no dent to be seen";
}

}  // namespace

namespace {

// Every button the player can press stands out from the road behind it, by day and by
// night alike: a corner of its background (away from its label) differs from the same
// pixel drawn without the screens.
TEST_F(RunSceneSmoke, ButtonBackgroundsShowByDayAndByNight) {
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    testing_support::TestRuntime t;
    openRun(t, night);
    const desktop::Image image = play(t, 3);
    pixels::keep(image, night ? "buttons-night" : "buttons-day");
    // Taken straight after play, with no step between, so both pictures show the same road behind
    // the buttons.
    const desktop::Image bare = withoutHud(t);
    const auto* gui = t.world().find("GUI Camera")->getComponent<engine::Camera>();
    int buttons = 0;
    t.world().forEachLiveComponent([&](engine::Component& component) {
      auto* background = dynamic_cast<engine::SpriteRenderer*>(&component);
      // Buttons of screens that are not showing are skipped, as they would look the same in both
      // pictures.
      if (!background || !component.isActiveAndEnabled()) return;
      const std::string& name = component.gameObject().name();
      if (!name.starts_with("btn_")) return;
      ++buttons;
      // Goes 0.3 of the size from the object's origin: a background of 200 by 100 is probed 60 to
      // the right and 30 down. transformPoint then applies the button's own placing and scale.
      const engine::vec3 corner =
          component.transform().transformPoint({background->size.x * 0.3f, -background->size.y * 0.3f, 0});
      const engine::vec3 p = gui->worldToScreenPoint(corner);
      // The mean over a small square keeps one odd pixel from deciding. Luminance is compared, so
      // a change of hue alone would not pass.
      const float with = pixels::around(image, {p.x, p.y}, 3).luminance();
      const float without = pixels::around(bare, {p.x, p.y}, 3).luminance();
      EXPECT_GT(std::fabs(with - without), 20) << name << " has no background to be seen";
    });
    // Without this count the test would pass when no object's name matched the prefix.
    EXPECT_GE(buttons, 4);
  }
}

}  // namespace
