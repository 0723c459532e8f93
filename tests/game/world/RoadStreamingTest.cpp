/*
 * Runs the road through a real game: a visitor entering the newest piece's spawner lays the next
 * piece, and pieces far behind the car are removed as frames pass. The expected types come from a
 * RoadProgress advanced beside the game's own, so the two must stay in step. The tests take the
 * last of pieces() as the newest and the first as the oldest. Road lights, which move ahead of the
 * car on their own, are checked as well.
 */
#include <gtest/gtest.h>

#include "game/world/RoadLightController.h"
#include "game/world/RoadSequence.h"
#include "tests/game/world/RunFixture.h"

namespace {

using world_test::kPieceLength;
using world_test::RunFixture;
using world_test::typeName;

class RoadStreamingTest : public RunFixture {};

engine::GameObject& carTagged(engine::World& world, const std::string& tag) {
  engine::GameObject& object = world.createObject("visitor");
  object.setTag(tag);
  return object;
}

TEST_F(RoadStreamingTest, EachPieceLaysOneSuccessorOfTheSequenceAtItsFront) {
  startRun(eGameMode::OneWay);
  const int secuencia = game->GetSecuencia();
  const RoadRun start = RoadSequence::first(secuencia);
  // Starts where the run does, with one piece already laid, and is advanced once for each piece
  // the game adds.
  RoadProgress expected{start.type, 1, start.count};
  ASSERT_EQ(pieces().size(), 1u);
  EXPECT_EQ(pieces()[0]->name(), typeName(start.type));

  for (int laid = 1; laid < 40; ++laid) {
    engine::GameObject& newest = *pieces().back();
    // Two entries into the same spawner must add one piece. A second one would break the size
    // check and put the game's sequence ahead of the expected one.
    spawnerOf(newest).entered(car());
    spawnerOf(newest).entered(car());  // the car's other colliders
    ASSERT_EQ(pieces().size(), static_cast<std::size_t>(laid + 1));
    engine::GameObject& next = *pieces().back();
    // advance() changes the expected progress as it gives the type, so it must be called exactly
    // once a round.
    EXPECT_EQ(next.name(), typeName(RoadSequence::advance(secuencia, expected))) << "piece " << laid + 1;
    EXPECT_EQ(next.transform().position(), (engine::vec3{0, 0, kPieceLength * static_cast<float>(laid)}));
  }
  EXPECT_EQ(game->getRoadType(), expected.type);
  EXPECT_EQ(game->getRoadCount(), expected.count);
  EXPECT_EQ(game->getMaxRoadCount(), expected.maxCount);
}

TEST_F(RoadStreamingTest, OnlyThePlayerAndTheRaceOpponentLayRoad) {
  startRun(eGameMode::Race);
  struct Case {
    const char* tag;
    bool lays;
  };
  const std::vector<Case> cases = {{"IACar", false}, {"cow", false}, {"Untagged", false}, {"IACarRace", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::size_t before = pieces().size();
    // A visitor that lays nothing leaves the same piece last, so all four cases enter one spawner.
    // The opponent's turn shows that the earlier visitors did not use it up.
    RoadSpawner& spawner = spawnerOf(*pieces().back());
    spawner.entered(carTagged(world(), c.tag));
    EXPECT_EQ(pieces().size(), before + (c.lays ? 1 : 0));
  }
  // The opponent was first into the last piece but one: the player following it lays nothing more.
  const std::size_t before = pieces().size();
  spawnerOf(*pieces()[pieces().size() - 2]).entered(car());
  EXPECT_EQ(pieces().size(), before);
}

TEST_F(RoadStreamingTest, AnEmptyTemplateArrayLaysNothingAndDoesNotCrash) {
  startRun(eGameMode::OneWay);
  // Empties the arrays for every enum value from 0 to RoadForest, so whatever type comes next has
  // no template to lay.
  for (int t = 0; t <= static_cast<int>(eRoadType::RoadForest); ++t) arrayOf(static_cast<eRoadType>(t))->clear();
  spawnerOf(*pieces().back()).entered(car());
  EXPECT_EQ(pieces().size(), 1u);
  // A type outside the enum gives null, not an exception.
  EXPECT_EQ(registry->getRandomRoad(static_cast<eRoadType>(99)), nullptr);
}

TEST_F(RoadStreamingTest, PiecesGoOnlyWhenMoreThanTwoHundredBehindAndNeverInARace) {
  struct Case {
    eGameMode mode;
    float carAheadOfLimit;
    bool stays;
  };
  const std::vector<Case> cases = {
      {eGameMode::OneWay, 150, true}, {eGameMode::OneWay, 200, true},  {eGameMode::OneWay, 200.5f, false},
      {eGameMode::TwoWay, 200, true}, {eGameMode::TwoWay, 250, false}, {eGameMode::Race, 200.5f, true},
      {eGameMode::Race, 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << gameModeName(c.mode) << " " << c.carAheadOfLimit);
    // Each case is a new run, so the configuration of the last mode goes first; the world is
    // cleared at the end of the case.
    Configuration::DiscardInstance();
    startRun(c.mode);
    engine::Ref<engine::GameObject> first = pieces().front();
    // The limit is measured from kPieceLength, the place of the second piece. At 200 beyond it the
    // first piece stays and at 200.5 it goes, except in a race, where even 5000 keeps it.
    placeCar(10, kPieceLength + c.carAheadOfLimit);
    frames(1);
    EXPECT_EQ(static_cast<bool>(first), c.stays);
    world().clear();
  }
}

TEST_F(RoadStreamingTest, RoadLightsJumpOneStepOnceTheCarHasPassed) {
  startRun(eGameMode::OneWay);
  engine::GameObject& lights = world().createObject("RoadLights");
  lights.addComponent<RoadLightController>()._desplazamiento = 40;
  struct Step {
    engine::vec3 lightsAt;
    float carZ;
    engine::vec3 expected;
  };
  const std::vector<Step> steps = {
      {{0, 0, 100}, 100, {0, 0, 100}},     // level with the car: stays
      {{3, 2, 100}, 100.5f, {0, 0, 140}},  // passed: one step ahead, x and y forced to 0
      {{0, 0, 0}, 150, {0, 0, 40}},        // one step per frame, however far behind
  };
  for (const Step& s : steps) {
    // Lights and car are both placed anew before the single frame, so no step depends on the last.
    // With the step of 40, lights at 100 stay for a car at 100 and go to 140 for one at 100.5.
    lights.transform().setPosition(s.lightsAt);
    placeCar(10, s.carZ);
    frames(1);
    EXPECT_EQ(lights.transform().position(), s.expected) << s.carZ;
  }
}

}  // namespace
