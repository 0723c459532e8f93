/*
 * Checks how the registry answers lookups by car type and by road type, and that it outlives a
 * change of scene. The lookups run on a list filled by hand with templates that differ only in
 * their names, so a result is recognised by name alone. The random draw and the scene change each
 * run inside a test runtime of their own, while the car lookup needs none.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "game/world/TemplatesList.h"
#include "tests/support/TestRuntime.h"

namespace {

engine::TemplatePtr named(const std::string& name) { return engine::makeTemplate(name, nullptr); }

TEST(TemplatesListTest, PlayerCarIsTheLastTemplateOfItsType) {
  TemplatesList list;
  list.PlayerCars = {{ePlayerCarType::CarPontiac, named("first")},
                     {ePlayerCarType::CarF1, named("f1")},
                     {ePlayerCarType::CarPontiac, named("last")}};
  struct Case {
    ePlayerCarType type;
    std::string expected;  // empty: none
  };
  for (const Case& c : std::vector<Case>{
           {ePlayerCarType::CarPontiac, "last"}, {ePlayerCarType::CarF1, "f1"}, {ePlayerCarType::CarFalcon, ""}}) {
    const engine::TemplatePtr found = list.getPlayerCar(c.type);
    // A type without a template gives null, which is turned into an empty string here so that the
    // missing car goes through the same comparison without being dereferenced.
    EXPECT_EQ(found ? found->name : std::string(), c.expected) << static_cast<int>(c.type);
  }
}

TEST(TemplatesListTest, RandomRoadDrawsEveryPieceOfItsTypeAndNothingElse) {
  testing_support::TestRuntime runtime;
  TemplatesList list;
  list.RoadsCity = {named("city A"), named("city B"), named("city C")};
  list.RoadsPort = {named("port")};
  std::set<std::string> drawn;
  // With three pieces and even odds, 200 draws miss a given one with a chance of (2/3)^200, about
  // 6e-36, so a missing name means the draw cannot reach it. The set drops repeats and would also
  // show a name from another type.
  for (int i = 0; i < 200; ++i) drawn.insert(list.getRandomRoad(eRoadType::RoadCity)->name);
  EXPECT_EQ(drawn, (std::set<std::string>{"city A", "city B", "city C"}));
  EXPECT_EQ(list.getRandomRoad(eRoadType::RoadPort)->name, "port");
  EXPECT_EQ(list.getRandomRoad(eRoadType::RoadForest), nullptr);  // an empty array
  // Numbers cast from outside the road types must give null too, just like a type whose array is
  // empty.
  EXPECT_EQ(list.getRandomRoad(static_cast<eRoadType>(17)), nullptr);
  EXPECT_EQ(list.getRandomRoad(static_cast<eRoadType>(-1)), nullptr);
}

TEST(TemplatesListTest, TheRegistrySurvivesSceneLoads) {
  testing_support::TestRuntime runtime;
  engine::World& world = runtime.world();
  world.registerScene("Next", [] {});
  engine::GameObject& object = world.createObject("TemplatesList");
  object.addComponent<TemplatesList>();
  // Both handles are read as booleans after the load, which tells a destroyed object from a living
  // one; a raw pointer would look the same either way.
  engine::Ref<engine::GameObject> registry = &object;
  engine::Ref<engine::GameObject> other = &world.createObject("Other");
  runtime.frames(1);
  ASSERT_TRUE(world.loadScene("Next"));
  runtime.frames(1);
  EXPECT_TRUE(registry);
  EXPECT_FALSE(other);
}

}  // namespace
