/*
 * Pins down when the world runs component hooks, and what lookups and references see while objects
 * are created, switched off, destroyed or swept away by a scene load. Recorders append "id:hook"
 * entries to one shared log, which the tests compare as a whole sequence and clear between steps,
 * so a missing, extra or misplaced call fails. Small local components note what they saw where a
 * log of calls would not tell enough. Adding a component to an active object, or destroying one,
 * logs at once; start and the update hooks need a frame to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing_support::TestRuntime;

namespace {

// Global, so entries from different objects keep the order in which the hooks were called; it also
// outlives each test.
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : id(std::move(name)) {}
  std::string id;
  void awake() override { g_events.push_back(id + ":awake"); }
  void onEnable() override { g_events.push_back(id + ":enable"); }
  void start() override { g_events.push_back(id + ":start"); }
  void update() override { g_events.push_back(id + ":update"); }
  void lateUpdate() override { g_events.push_back(id + ":late"); }
  void fixedUpdate() override { g_events.push_back(id + ":fixed"); }
  void onDisable() override { g_events.push_back(id + ":disable"); }
  void onDestroy() override { g_events.push_back(id + ":destroy"); }
};

Recorder& addRecorder(GameObject& object, const std::string& id) { return object.addComponent<Recorder>(id); }

class Lifecycle : public ::testing::Test {
 protected:
  // Drops what the test before left in the global log, including anything logged while its runtime
  // was torn down.
  void SetUp() override { g_events.clear(); }
  TestRuntime t;
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
  GameObject& a = t.world().createObject("a");
  addRecorder(a, "a");
  GameObject& b = t.world().createObject("b");
  addRecorder(b, "b");
  // No frame has run yet: awake and enable come from inside addComponent, so a finishes both
  // before b exists.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
  g_events.clear();

  t.frames(1);
  // Start before the first physics step and update; all updates before any late update.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:start", "b:start", "a:fixed", "b:fixed", "a:update", "b:update",
                                                "a:late", "b:late"}));
  g_events.clear();

  t.world().destroy(a);
  // Logged by the destroy call itself, without waiting for the frame to end.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:disable", "a:destroy"}));
  g_events.clear();
  t.frames(1);
  // There is no second b:start: start runs once, before the component's first update.
  EXPECT_EQ(g_events, (std::vector<std::string>{"b:fixed", "b:update", "b:late"}));
}

TEST_F(Lifecycle, TemplateHooksRunAfterTheWholeTreeIsBuilt) {
  // Added to the root before the wheel is made, so it can see the child only if awake waits until
  // the recipe has finished.
  class SeesChild : public Component {
   public:
    bool sawChild = false;
    void awake() override { sawChild = transform().find("wheel") != nullptr; }
  };
  auto recipe = engine::makeTemplate("car", [&](GameObject& root) {
    root.addComponent<SeesChild>();
    GameObject& wheel = t.world().createObject("wheel", &root.transform());
    wheel.transform().setLocalPosition({1, 0, 0});
  });
  GameObject& parent = t.world().createObject("parent");
  parent.transform().setPosition({0, 0, 100});
  // Position and rotation are taken in world space although a parent is given. The parent stands
  // at z 100, yet the wheel ends up at z 0 - 1 = -1, not at 99.
  GameObject& car = t.world().instantiate(*recipe, {5, 0, 0}, engine::quatFromEuler({0, 90, 0}), &parent.transform());
  EXPECT_EQ(car.name(), "car");
  EXPECT_TRUE(car.getComponent<SeesChild>()->sawChild);
  EXPECT_NEAR(car.transform().position().x, 5, 1e-5);
  EXPECT_EQ(car.transform().parent(), &parent.transform());
  // The child sits 1 unit along the car's own x axis, which yaw 90 turns to world -z.
  const auto wheel = car.transform().find("wheel")->position();
  EXPECT_NEAR(wheel.x, 5, 1e-4);
  EXPECT_NEAR(wheel.z, -1, 1e-4);
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndStopTheirHooks) {
  GameObject& object = t.world().createObject("sleeper");
  // Switched off before the recorder is added, so even awake is held back until activation.
  object.setActive(false);
  addRecorder(object, "s");
  t.frames(1);
  EXPECT_TRUE(g_events.empty());
  object.setActive(true);
  t.frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"s:awake", "s:enable", "s:start", "s:fixed", "s:update", "s:late"}));
  g_events.clear();
  object.setActive(false);
  t.frames(1);
  // Switching off gives disable but no destroy: the object lives on and can be activated again.
  EXPECT_EQ(g_events, (std::vector<std::string>{"s:disable"}));
}

TEST_F(Lifecycle, DestroyedReferencesReadAsNoneAndAreNotFound) {
  GameObject& parent = t.world().createObject("Game");
  parent.setTag("PlayerCar");
  GameObject& child = t.world().createObject("child", &parent.transform());
  Recorder& recorder = addRecorder(child, "c");
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Recorder> recorderRef(recorder);

  // Destroying the parent takes the child and its recorder along, so all three references must go
  // empty.
  t.world().destroy(parent);
  // Out of play at once, before the memory goes at the end of the frame.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(t.world().find("Game"), nullptr);
  EXPECT_EQ(t.world().findWithTag("PlayerCar"), nullptr);
  EXPECT_TRUE(t.world().findAllWithTag("PlayerCar").empty());
  EXPECT_EQ(t.world().findObjectOfType<Recorder>(), nullptr);
  // Going through an empty reference throws instead of reaching the dead component.
  EXPECT_THROW(recorderRef->update(), std::logic_error);
  t.frames(1);
  EXPECT_EQ(t.world().objectCount(), 0u);
  // Asked again once the object has been removed: the reference must still answer without relying
  // on the object's own memory.
  EXPECT_FALSE(recorderRef);
}

TEST_F(Lifecycle, FindingSkipsInactiveObjectsAndKeepsCreationOrder) {
  GameObject& first = t.world().createObject("car");
  first.setTag("IACar");
  GameObject& second = t.world().createObject("car");
  second.setTag("IACar");
  // The first car has no recorder, so the search by type has to pass it over and return the second
  // one's.
  addRecorder(second, "x");
  GameObject& hidden = t.world().createObject("car");
  hidden.setTag("IACar");
  hidden.setActive(false);
  EXPECT_EQ(t.world().find("car"), &first);
  EXPECT_EQ(t.world().findAllWithTag("IACar"), (std::vector<GameObject*>{&first, &second}));
  EXPECT_EQ(t.world().findObjectOfType<Recorder>(), second.getComponent<Recorder>());
  addRecorder(hidden, "h");
  // The hidden car's recorder is left out by default and counted only when true is passed.
  EXPECT_EQ(t.world().findObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(t.world().findObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(Lifecycle, TagAndNameListsFollowTaggingRenamingAndDestructionInCreationOrder) {
  engine::World& world = t.world();
  GameObject& a = world.createObject("a");
  GameObject& b = world.createObject("b");
  GameObject& c = world.createObject("c");
  c.setTag("cow");
  a.setTag("cow");  // tagged later, listed in the order it was made
  EXPECT_EQ(world.objectsTagged("cow"), (std::vector<GameObject*>{&a, &c}));
  EXPECT_EQ(world.objectsTagged("Untagged"), std::vector<GameObject*>{&b});
  // b was made before c, so after the rename it comes first in the list and is the one find
  // returns.
  b.setName("c");
  EXPECT_EQ(world.objectsNamed("c"), (std::vector<GameObject*>{&b, &c}));
  EXPECT_TRUE(world.objectsNamed("b").empty());
  EXPECT_EQ(world.find("c"), &b);

  const std::uint64_t version = world.indexVersion();
  world.destroy(a);
  // Destroying changes the version at once, so a list remembered under the old number can be told
  // to be stale. Only the difference is checked, not its size.
  EXPECT_NE(world.indexVersion(), version);
  EXPECT_EQ(world.findWithTag("cow"), &c);  // the destroyed one lingers, unseen, until the frame ends
  t.frames(1);
  EXPECT_EQ(world.objectsTagged("cow"), std::vector<GameObject*>{&c});
  // Going back to the default tag moves c from one list to the other, where it stands behind b by
  // creation order.
  c.setTag("Untagged");
  EXPECT_TRUE(world.objectsTagged("cow").empty());
  EXPECT_EQ(world.findAllWithTag("Untagged"), (std::vector<GameObject*>{&b, &c}));
}

TEST_F(Lifecycle, ComponentsCreatedDuringUpdateStartNextFrame) {
  class Spawner : public Component {
   public:
    void update() override {
      // The flag limits this to one recorder; without it each update would add another.
      if (!spawned) addRecorder(gameObject(), "late");
      spawned = true;
    }
    bool spawned = false;
  };
  t.world().createObject("s").addComponent<Spawner>();
  t.frames(1);
  // The new component wakes at once but gets no late update in this frame, though that phase is
  // still to come: no hook of the frame loop runs before start.
  EXPECT_EQ(g_events, (std::vector<std::string>{"late:awake", "late:enable"}));
  g_events.clear();
  t.frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"late:start", "late:fixed", "late:update", "late:late"}));
}

TEST_F(Lifecycle, SceneLoadsAtTheEndOfTheFrameAndSurvivorsKeepTheirState) {
  struct Counter : Component {
    int frames = 0;
    void update() override { ++frames; }
  };
  t.world().registerScene("menu", [&] { t.world().createObject("MenuRoot"); });
  t.world().registerScene("run", [&] { t.world().createObject("RunRoot"); });
  EXPECT_FALSE(t.world().loadScene("nowhere"));

  t.world().loadScene("menu");
  // loadScene only files the request. Ending the frame by hand carries it out without running any
  // updates.
  t.world().endFrame();
  GameObject& keeper = t.world().createObject("Keeper");
  GameObject& keeperChild = t.world().createObject("KeeperChild", &keeper.transform());
  auto& counter = keeper.addComponent<Counter>();
  // Marking the child must save Keeper as well, since a child cannot stay in place without its
  // root.
  t.world().markSurvivesSceneLoad(keeperChild);  // marks its root
  t.frames(3);
  ASSERT_EQ(counter.frames, 3);

  struct Loader : Component {
    void update() override {
      // Asks only once. The load waits for the end of the frame, so this update can finish on an
      // object that is about to go.
      if (!asked) world().loadScene("run");
      asked = true;
      stillThere = world().find("MenuRoot") != nullptr;
    }
    engine::World& world() { return gameObject().world(); }
    bool asked = false;
    bool stillThere = false;
  };
  auto& loader = t.world().find("MenuRoot")->addComponent<Loader>();
  // The loader sits on MenuRoot and goes with it, so the plain reference dangles after the next
  // frame; only the Ref may be asked then.
  Ref<Loader> loaderRef(loader);
  t.frames(1);  // loader starts and asks for the load
  EXPECT_FALSE(loaderRef);
  EXPECT_EQ(t.world().find("MenuRoot"), nullptr);
  ASSERT_NE(t.world().find("RunRoot"), nullptr);
  EXPECT_EQ(t.world().activeSceneName(), "run");
  EXPECT_EQ(t.world().find("Keeper"), &keeper);
  EXPECT_NE(keeper.transform().find("KeeperChild"), nullptr);
  // Three frames before the load plus the one that asked for it: the survivor's update still ran
  // in that frame and its count was not reset.
  EXPECT_EQ(counter.frames, 4);
}

}  // namespace
