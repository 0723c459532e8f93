/*
 * Gives run tests a complete scene that they can rebuild, drive and inspect. RunTest::build() must
 * come first: it replaces the runtime, sets the configuration, creates the objects and points the
 * fixture's members at them. A test then usually passes the countdown with runCountDown() and
 * feeds the car with drive(), which writes the speedometer and runs the frames. The recording
 * classes keep what the run asked of the leaderboard, music and ads, and a test answers for the
 * ads through report().
 */
#pragma once

// A run scene in miniature: the objects and tags the run looks for, a fake player car
// whose speedometer the test writes, recording stand-ins for the leaderboard, music
// and ads, and the real store.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/StoreContent.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/common/IRunAds.h"
#include "game/common/IRunLeaderboard.h"
#include "game/common/IRunMusic.h"
#include "game/market/Store.h"
#include "game/run/CountDown.h"
#include "game/run/GUIController.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"
#include "game/world/Checkpoint.h"
#include "game/world/TemplatesList.h"
#include "tests/support/TestRuntime.h"

namespace run_fixture {

// Keeps the reports in call order as a name and a value. std::to_string writes six decimals, so a
// score of 1234 is stored as "score 1234.000000".
class RecordingLeaderboard : public engine::Component, public IRunLeaderboard {
 public:
  void reportScore(float v) override { reports.push_back("score " + std::to_string(v)); }
  void reportMaxHighSpeedTime(float v) override { reports.push_back("maxHighSpeedTime " + std::to_string(v)); }
  void reportDistance(float v) override { reports.push_back("distance " + std::to_string(v)); }
  void reportOppositeDistance(float v) override { reports.push_back("oppositeDistance " + std::to_string(v)); }
  std::vector<std::string> reports;
};

// Counts the requests and plays nothing, so a test can tell one switch of music from a repeated
// one.
class RecordingMusic : public engine::Component, public IRunMusic {
 public:
  void setInGameMusic() override { ++inGame; }
  void setMenuMusic() override { ++menu; }
  int inGame = 0;
  int menu = 0;
};

// Records what the run and its screens ask; the test says when the facade reports.
class RecordingAds final : public IRunAds {
 public:
  bool IsRewardedAvailable() override { return rewardedReady; }
  void EnterGame() override { ++entered; }
  void ExitGame() override { ++exited; }
  // Duplicates are not filtered: a listener added twice is told twice, and RemoveListener takes
  // off one entry at a time. Removing one that is not in the list does nothing.
  void AddListener(IQKListener* l) override { listeners.push_back(l); }
  void RemoveListener(IQKListener* l) override {
    auto found = std::find(listeners.begin(), listeners.end(), l);
    if (found != listeners.end()) listeners.erase(found);
  }
  void OnWin() override { calls.push_back("OnWin"); }
  void OnLose() override { calls.push_back("OnLose"); }
  // Only notes the request. No result follows until the test calls report().
  void ShowRewarded() override { calls.push_back("ShowRewarded"); }
  // Tells the listeners as the facade does: one that leaves meanwhile is not told.
  void report(Placements placement, bool result) {
    // Walks a copy, because OnAdClose may add or remove listeners and that would invalidate
    // iterators into the live list. A listener added during the round is first told in the next
    // one.
    const std::vector<IQKListener*> told = listeners;
    for (IQKListener* listener : told) {
      if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) {
        listener->OnAdClose(placement, result);
      }
    }
  }
  bool rewardedReady = false;
  int entered = 0;
  int exited = 0;
  std::vector<std::string> calls;
  std::vector<IQKListener*> listeners;
};

// Tests fill this with designated initializers, as in {.mode = eGameMode::Race, .night = true,
// .carIndex = 3}. These must follow the order of declaration, so moving a field can stop tests
// from compiling.
struct Choices {
  eGameMode mode = eGameMode::OneWay;
  bool night = false;
  bool sound = true;
  int carIndex = 0;
  int inputScheme = 2;
  engine::TemplatePtr inGameScreen{};  // a tagged empty screen when none
};

// The screen layer and the screen camera's place, far below the road.
inline constexpr int kScreenLayer = 5;
inline const engine::vec3 kScreenCameraPosition{0, -1000, 0};

// The callback builds the car on instantiation. The shadow is a child of the car's root, so it
// moves with the car.
inline engine::TemplatePtr playerCarTemplate() {
  return engine::makeTemplate("TestCar", [](engine::GameObject& root) {
    root.setTag("PlayerCar");
    root.addComponent<engine::AudioSource>();
    // The test plays the car: its speedometer is written by hand, so it never runs.
    root.addComponent<CarController>().setEnabled(false);
    root.world().createObject("Shadow", &root.transform()).setTag("CarShadow");
  });
}

inline engine::TemplatePtr taggedTemplate(const std::string& name, const std::string& tag) {
  // The tag is captured by value because the template is used after this call has returned, when
  // the reference may no longer be valid.
  return engine::makeTemplate(name, [tag](engine::GameObject& root) { root.setTag(tag); });
}

class RunTest : public ::testing::Test {
 protected:
  // Unregisters the ads before the runtime goes, so that nothing torn down with it still reaches
  // the recorder and no global pointer to this fixture's member is left behind.
  void TearDown() override {
    IRunAds::SetCurrent(nullptr);
    t.reset();
  }

  // Builds the scene with these choices; the run starts on the first frame.
  // Every build is a fresh program start: a new runtime on a new data directory.
  void build(const Choices& choices = {}) {
    IRunAds::SetCurrent(nullptr);
    t.reset();
    t.emplace();
    // Empties the counts, calls and listeners of an earlier build in the same test. The object
    // stays at the same address.
    ads = {};
    Configuration& c = Configuration::Instance();
    c.setGameMode(choices.mode);
    c.setNightMode(choices.night);
    // changeSound() is a toggle, so it is called only when the setting differs from the choice.
    if (c.getSound() != choices.sound) c.changeSound();
    c.setIndexCarSelected(choices.carIndex);
    const sInputMode scheme = Common::inputScheme(choices.inputScheme);
    c.setTurnMode(scheme.turnMode);
    c.setAccelerationMode(scheme.accelerateMode);
    // Has to come after the new runtime is made: a registration does not carry over from one
    // runtime to the next.
    IRunAds::SetCurrent(&ads);

    engine::World& w = world();
    store = w.instantiate(*engine::makeTemplate("Store", [](engine::GameObject& root) {
               content::addStore(root);
             })).getComponent<Market::Store>();

    engine::GameObject& registryObject = w.createObject("TemplatesList");
    registryObject.setTag("TemplatesList");
    auto& registry = registryObject.addComponent<TemplatesList>();
    registry.PlayerCars = {{ePlayerCarType::CarPontiac, playerCarTemplate()}};
    const auto road = taggedTemplate("TestRoad", "Road");
    // The road lists share one template, so the run finds a road whichever of them it draws from.
    for (auto* roads : {&registry.RoadsField, &registry.RoadsFieldSem, &registry.RoadsDesert2, &registry.RoadsCity,
                        &registry.RoadsForest}) {
      *roads = {road};
    }
    registry._CowHD = taggedTemplate("TestCow", "cow");

    engine::GameObject& guiCamera = w.createObject("GUI Camera");
    guiCamera.transform().setPosition(kScreenCameraPosition);
    auto& camera = guiCamera.addComponent<engine::Camera>();
    camera.orthographic = true;
    // The mask has one bit per layer: 1u << 5 is 32, so this camera draws the screen layer alone.
    camera.cullingMask = 1u << kScreenLayer;
    gui = &guiCamera.addComponent<GUIController>();
    gui->GuiInGameType = choices.inGameScreen ? choices.inGameScreen : taggedTemplate("InGameScreen", "HUD");
    gui->GuiInGameOptionsType = taggedTemplate("OptionsScreen", "Untagged");
    gui->GuiReviveType = taggedTemplate("ReviveScreen", "Untagged");
    gui->GuiEndGameType = taggedTemplate("EndScreen", "Untagged");

    engine::GameObject& countDownObject = w.createObject("CountDown");
    countDown = &countDownObject.addComponent<CountDown>();
    for (auto* sign : {&countDown->_count_3, &countDown->_count_2, &countDown->_count_1, &countDown->_count_go}) {
      *sign = &w.createObject("Sign", &countDownObject.transform());
    }

    leaderboard = &w.createObject("LeaderBoard").addComponent<RecordingLeaderboard>();
    music = &w.createObject("MusicSource").addComponent<RecordingMusic>();
    w.createObject("IACarSpawner");
    w.createObject("RoadLights").transform().setPosition({0, -50, 0});
    checkpoint = &w.createObject("Checkpoint").addComponent<Checkpoint>();

    engine::GameObject& gameObject = w.createObject("Game");
    gameObject.addComponent<engine::AudioSource>();
    game = &gameObject.addComponent<Game>();
    // Round values keep expected scores easy to work out. 1248 units, all on the oncoming side,
    // with 2 s at high speed, one overtake and one checkpoint give 1248 + 2 x 1248 + 20 + 50 +
    // 1000 = 4814. Changing a value here shifts the results that tests expect.
    game->MaxHealth = 100;
    game->MinVelocityOverTake = 100;
    game->MinVelocityHighSpeed = 150;
    game->MinVelocityOppositeDistance = 100;
    game->ScoreOverTake = 50;
    game->ScoreHighSpeedTime = 10;
    game->ScoreDistance = 1;
    game->ScoreOppositeDistance = 2;
    game->ScoreCheckpoint = 1000;
    game->ScoreWinRace = 5000;
    game->InitialTime = 60;
    game->CheckpointTime = 30;
    game->RaceDistance = 7950;
    game->CoeficienteMoneyDay = 1;
    // A race won with car index 3 pays 5000 x 3 = 15,000 by day and twice that, 30,000, at night.
    game->CoeficienteMoneyNight = 2;
    game->AnchoRoad = 20;
    game->CantidadCarriles = 4;
    game->_checkpoint = checkpoint;
    engine::GameObject& nitro = w.createObject("AudioSourceNitro");
    nitro.addComponent<engine::AudioSource>();
    game->AudioSourceNitro = &nitro;
    rain = &w.createObject("RainSound");
    game->_RainSound = rain;
    // The fields above are filled in after addComponent, so they must all be set before this frame
    // starts the run.
    t->frames(1);
  }

  // Runs frames until the countdown hands over to driving; returns how many it took.
  int runCountDown() {
    int frames = 0;
    while (game->getGameState() == eGameState::begin && frames < 1000) {
      t->frames(1);
      ++frames;
    }
    return frames;
  }

  // Needs a built run that has its player car; the pointer is not checked.
  engine::GameObject& car() { return *game->getPlayerCar(); }
  CarController& carController() { return *car().getComponent<CarController>(); }

  // Frames of driving: the speedometer reads `kph` and `distance` per frame, the car is at `x`.
  void drive(int frames, float kph, float distance, float x = 10) {
    for (int i = 0; i < frames; ++i) {
      // Written before the frame so that the run reads these values in it. Nothing here resets
      // them after the last frame.
      carController().speedometer.KPH = kph;
      carController().speedometer.Distance = distance;
      engine::vec3 p = car().transform().position();
      car().transform().setPosition({x, p.y, p.z + distance});
      t->frames(1);
    }
  }

  // Replaces the balance and does not add to it: after setCoins(100), a run that pays 1234 leaves
  // 1334.
  void setCoins(float coins) { store->FindCoin()->setStock(coins); }

  engine::World& world() { return t->world(); }

  // Empty until build(), so world() and the helpers that use it must not be called earlier. Being
  // optional, it lets one test build several runs in turn.
  std::optional<testing_support::TestRuntime> t;
  RecordingAds ads;
  // These pointers do not own their objects, which live in the runtime's world. A new build() sets
  // them again, so a copy a test took before it must not be used afterwards.
  Game* game = nullptr;
  GUIController* gui = nullptr;
  CountDown* countDown = nullptr;
  Checkpoint* checkpoint = nullptr;
  Market::Store* store = nullptr;
  RecordingLeaderboard* leaderboard = nullptr;
  RecordingMusic* music = nullptr;
  engine::GameObject* rain = nullptr;
};

}  // namespace run_fixture
