// The fourteen cars as the player sees them: each its own shape, each paint its own colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/meshes/Primitives.h"
#include "content/traffic/CrossTraffic.h"
#include "content/traffic/TrafficCarTemplates.h"
#include "content/traffic/TrafficData.h"
#include "content/vehicles/CarData.h"
#include "content/vehicles/PlayerCarTemplates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/common/Configuration.h"
#include "game/vehicles/CarDamage.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::GlTestWindow;

class CarLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no DISPLAY: the desktop smoke test runs under Xvfb (xvfb-run -a ctest)";
    gl_ = &GlTestWindow::shared();
    ASSERT_TRUE(gl_->ready()) << gl_->error;
  }

  // One car on grey ground under the day sun, seen from `eye`.
  // `door`, when given, is where the middle of the car's left door lands on the screen.
  desktop::Image shoot(const TemplatesList::PlayerCarTemplate& car, const engine::vec3& eye, int paint = 0,
                       engine::vec2* door = nullptr, const content::CarRecord* record = nullptr) {
    testing_support::TestRuntime t;
    Configuration::Instance().setPlayerCarColor(car._carType, paint);
    return shootIn(t, *car.car, eye, door, record);
  }

  // `dent`, when given, is a hit on the settled car: a point in its own frame and a force.
  desktop::Image shootIn(testing_support::TestRuntime& t, const engine::Template& car, const engine::vec3& eye,
                         engine::vec2* door = nullptr, const content::CarRecord* record = nullptr,
                         const engine::vec4* dent = nullptr) {
    engine::World& world = t.world();
    auto& camera = world.createObject("Main Camera");
    camera.transform().setPosition(eye);
    camera.transform().lookAt({0, 0.6f, 0});
    auto& view = camera.addComponent<engine::Camera>();
    view.fieldOfView = 40;
    view.backgroundColor = {0.55f, 0.72f, 0.92f, 1};
    auto& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<engine::Light>().type = engine::LightType::Directional;
    auto& ground = world.createObject("Ground");
    auto& renderer = ground.addComponent<engine::MeshRenderer>();
    renderer.mesh = content::meshes::plane({60, 60});
    renderer.materials = {engine::makeMaterial({0.3f, 0.3f, 0.32f, 1})};
    ground.transform().setPosition({0, 0, 0});
    auto& floor = world.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().setSize({60, 1, 60});
    engine::GameObject& shown = world.instantiate(car, {0, 0.2f, 0});
    for (int i = 0; i < 30; ++i) t.frames(1);  // settles on its wheels
    if (dent) {
      // Drawn once undented first, so that the dent reaches the screen as an edit.
      gl_->renderer->render(world, t.runtime().environment(), GlTestWindow::kWidth, GlTestWindow::kHeight, 1.0f / 60);
      shown.getComponent<CarDamage>()->OnMeshForce(shown.transform().transformPoint(engine::vec3(*dent)), dent->w);
    }
    if (door && record) {
      const engine::vec3 at = shown.transform().transformPoint(
          {-record->bodySize.x * 0.5f, record->wheelHeight + record->bodySize.y * 0.75f, record->cabinOffset});
      const engine::vec3 p = view.worldToScreenPoint(at);
      *door = {p.x, p.y};
    }
    gl_->renderer->render(world, t.runtime().environment(), GlTestWindow::kWidth, GlTestWindow::kHeight, 1.0f / 60);
    EXPECT_EQ(gl_->renderer->glErrorCount(), 0);
    return gl_->renderer->readPixels(GlTestWindow::kWidth, GlTestWindow::kHeight);
  }

  GlTestWindow* gl_ = nullptr;
};

const engine::vec3 kThreeQuarterFront{-4.6f, 2.0f, 5.0f};
const engine::vec3 kChase{0, 2.8f, -7.5f};
const engine::vec3 kFarThreeQuarter{-9, 4, 11};

TEST_F(CarLooks, FourteenCarsLookPairwiseDifferentFromTheFrontAndFromBehind) {
  const auto templates = content::playerCarTemplates();
  for (const auto& [view, name] : {std::pair{kThreeQuarterFront, "front"}, std::pair{kChase, "chase"}}) {
    std::vector<desktop::Image> shots;
    for (const auto& recipe : templates) shots.push_back(shoot(recipe, view));
    pixels::keep(pixels::sheet(shots, 5, 4), std::string("cars-") + name);
    for (std::size_t a = 0; a < shots.size(); ++a) {
      for (std::size_t b = a + 1; b < shots.size(); ++b) {
        EXPECT_GT(pixels::changedShare(shots[a], shots[b]), 0.01)
            << templates[a].car->name << " and " << templates[b].car->name << " look alike from the " << name;
      }
    }
  }
}

TEST_F(CarLooks, EveryPaintOfACarShowsAsItsOwnColour) {
  const auto templates = content::playerCarTemplates();
  for (std::size_t which : {std::size_t{3}, std::size_t{10}}) {
    const TemplatesList::PlayerCarTemplate& recipe = templates[which];
    SCOPED_TRACE(recipe.car->name);
    std::vector<desktop::Image> shots;
    std::vector<pixels::Rgb> bodies;
    const content::CarRecord record = content::loadCarData()[which];
    const std::vector<engine::vec4>& paints = record.paints;
    for (std::size_t paint = 0; paint < paints.size(); ++paint) {
      engine::vec2 door{0};
      shots.push_back(shoot(recipe, kThreeQuarterFront, static_cast<int>(paint), &door, &record));
      bodies.push_back(pixels::around(shots.back(), door, 3));
      const engine::vec4 wanted = paints[paint];
      const pixels::Rgb seen = bodies.back();
      // The strongest channel of the paint is the strongest on screen too (a grey paint
      // has none, so any order will do).
      const float spread = std::max({wanted.r, wanted.g, wanted.b}) - std::min({wanted.r, wanted.g, wanted.b});
      if (spread > 0.3f) {
        const float strongest = std::max({seen.r, seen.g, seen.b});
        if (wanted.r >= wanted.g && wanted.r >= wanted.b) {
          EXPECT_EQ(seen.r, strongest) << "paint " << paint;
        }
        if (wanted.g >= wanted.r && wanted.g >= wanted.b) {
          EXPECT_EQ(seen.g, strongest) << "paint " << paint;
        }
        if (wanted.b >= wanted.r && wanted.b >= wanted.g) {
          EXPECT_EQ(seen.b, strongest) << "paint " << paint;
        }
      }
    }
    ASSERT_GE(shots.size(), 3u);
    pixels::keep(pixels::sheet(shots, 5, 4), "paints-" + recipe.car->name);
    for (std::size_t a = 0; a < shots.size(); ++a) {
      for (std::size_t b = a + 1; b < shots.size(); ++b) {
        EXPECT_GT(pixels::changedShare(shots[a], shots[b]), 0.02) << "paints " << a << " and " << b;
      }
    }
  }
}

// Every kind of traffic, twice: the second of a kind comes in another paint, and the
// big box takes turns as a lorry and a bus.
TEST_F(CarLooks, TrafficKindsAndTheirTurnsLookApart) {
  const content::TrafficData data = content::loadTrafficData();
  auto kinds = content::trafficCarTemplates(data);
  // The cars crossing the road, drawn the same way.
  for (const content::TrafficCarLooks& looks : content::crossTrafficLooks(data)) {
    kinds.push_back(engine::makeTemplate("Transversal Car " + std::to_string(kinds.size()),
                                         [looks](engine::GameObject& car) { looks.dress(car); }));
  }
  std::vector<desktop::Image> shots;
  std::vector<std::string> names;
  for (const auto& kind : kinds) {
    for (int turn = 0; turn < 2; ++turn) {
      testing_support::TestRuntime t;
      shots.push_back(shootIn(t, *kind, kFarThreeQuarter));
      names.push_back(kind->name + " #" + std::to_string(turn + 1));
    }
  }
  pixels::keep(pixels::sheet(shots, 4, 4), "traffic");
  for (std::size_t a = 0; a < shots.size(); ++a) {
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      if (names[a].starts_with("IACar Police") && names[b].starts_with("IACar Police")) continue;  // one livery
      // A crossing car may well look like a saloon of the same size on the road.
      if (names[a].starts_with("Transversal") != names[b].starts_with("Transversal")) continue;
      EXPECT_GT(pixels::changedShare(shots[a], shots[b]), 0.01) << names[a] << " looks like " << names[b];
    }
  }
}

// A hard knock on the front corner leaves a dent that shows, shaded as bent panels.
TEST_F(CarLooks, ADentCanBeSeen) {
  const auto templates = content::playerCarTemplates();
  const auto records = content::loadCarData();
  const std::size_t which = 6;  // a saloon with plain flanks
  const content::CarRecord& r = records[which];
  testing_support::TestRuntime before;
  const desktop::Image whole = shootIn(before, *templates[which].car, kThreeQuarterFront);
  testing_support::TestRuntime after;
  const engine::vec4 hit{-r.bodySize.x * 0.5f, r.wheelHeight + r.bodySize.y * 0.7f, r.bodySize.z * 0.35f, 1};
  const desktop::Image dented = shootIn(after, *templates[which].car, kThreeQuarterFront, nullptr, nullptr, &hit);
  pixels::keep(pixels::sheet({whole, dented}, 2, 2), "dent");
  EXPECT_GT(pixels::changedShare(whole, dented), 0.003) << "the dent does not show";
}

}  // namespace
