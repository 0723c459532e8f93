// What each car is drawn as: its own model, tied to its tuning, in the paint chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/vehicles/CarData.h"
#include "content/vehicles/CarLook.h"
#include "content/vehicles/PlayerCarTemplates.h"
#include "engine/render/Renderers.h"
#include "game/common/Configuration.h"
#include "game/vehicles/CarController.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(CarLook, EveryCarIsItsOwnModelAndTheQuickOnesSitLowWithMoreOnTheTail) {
  const auto records = content::loadCarData();
  std::set<std::pair<std::size_t, float>> bodies;
  float slowNose = 0, fastNose = 0, slowHeight = 0, fastHeight = 0;
  int slowWings = 0, fastWings = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].name);
    const content::CarLook look(records[i]);
    const engine::MeshPtr body = look.body();
    ASSERT_FALSE(body->indices.empty());
    // No two cars share a body: vertex count and height together tell them apart.
    const auto [low, high] = body->bounds();
    EXPECT_TRUE(bodies.insert({body->vertices.size(), high.y}).second) << "the same body as another car";
    EXPECT_FALSE(look.wheel(true)->indices.empty());
    EXPECT_LT(look.wheel(true)->bounds().first.x, look.wheel(false)->bounds().first.x)
        << "the left wheel stands out left";
    // The selection runs from the slowest car to the quickest: compare its two ends.
    const float height = look.roofHeight() / records[i].bodySize.z;
    const bool winged = records[i].look.spoiler == content::CarSpoiler::Wing;
    if (i < 5) {
      slowNose += records[i].look.noseDrop, slowHeight += height, slowWings += winged;
    } else if (i >= records.size() - 5) {
      fastNose += records[i].look.noseDrop, fastHeight += height, fastWings += winged;
    }
  }
  EXPECT_GT(fastNose, slowNose * 2) << "quick cars have low, falling noses";
  EXPECT_LT(fastHeight, slowHeight * 0.8f) << "quick cars sit low for their length";
  EXPECT_GT(fastWings, slowWings);
}

// The paint the player chose shows on the body, each index its own colour; an index
// past the list keeps what was there; the opponent wears the race paint.
TEST(CarLook, ThePaintChosenForACarIsTheOneItWears) {
  const auto templates = content::playerCarTemplates();
  const auto records = content::loadCarData();
  for (std::size_t i = 0; i < templates.size(); i += 3) {
    SCOPED_TRACE(records[i].name);
    for (std::size_t paint = 0; paint <= records[i].paints.size(); ++paint) {
      testing_support::TestRuntime t;
      Configuration::Instance().setPlayerCarColor(templates[i]._carType, static_cast<int>(paint));
      auto& object = t.world().instantiate(*templates[i].car);
      t.frames(1);
      const CarController& car = *object.getComponent<CarController>();
      const engine::Material& worn = *car._body->materials.front();
      const bool valid = paint < records[i].paints.size();
      EXPECT_EQ(worn.color, records[i].paints[valid ? paint : 0]) << "paint " << paint;
      if (valid) {
        EXPECT_EQ(worn.getColor("_ReflectColor"), (engine::vec4{0.1f, 0.1f, 0.1f, 1}));
      }
    }
    testing_support::TestRuntime t;
    auto& opponent = t.world().instantiate(*templates[i].car);
    opponent.setTag("IACarRace");
    t.frames(1);
    EXPECT_EQ(opponent.getComponent<CarController>()->_body->materials.front()->color, records[i].racePaint);
  }
}

}  // namespace
