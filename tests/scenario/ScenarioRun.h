#pragma once

// A run opened the way the program opens one: the start scene with the long-lived
// services, the run choices applied to Configuration, then the run scene; frames are
// driven by the autopilot or by nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/cli/CommandLine.h"
#include "app/cli/StartingScene.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/market/Store.h"
#include "game/run/Game.h"
#include "tests/support/TestRuntime.h"

namespace scenario {

struct RunChoice {
  const char* mode = "oneway";
  bool night = false;
  int car = 13;  // the first car of the selection list
  int inputScheme = 2;
  bool traffic = false;  // these runs check the run itself, on an empty road
};

class ScenarioRun {
 public:
  ScenarioRun(const RunChoice& choice, std::uint64_t seed = 1) : t_(seed) {
    content::registerScenes();
    engine::World& world = t_.world();
    world.loadScene(content::firstSceneName());
    world.endFrame();
    LaunchOptions options;
    options.headless = true;
    options.scene = "SceneInGame";
    options.mode = choice.mode;
    options.night = choice.night;
    options.car = choice.car;
    const sInputMode scheme = Common::inputScheme(choice.inputScheme);
    Configuration::Instance().setTurnMode(scheme.turnMode);
    Configuration::Instance().setAccelerationMode(scheme.accelerateMode);
    const std::optional<std::string> scene = applyRunChoices(options);
    world.loadScene(scene.value());
    world.endFrame();
    // The pool is made when the run starts, on the first frame: an empty one keeps the road empty.
    if (!choice.traffic) game().MaxIACarPool = 0;
  }

  // One frame of `seconds` of real time; the autopilot plays when asked to.
  void frame(bool autopilot, double seconds = 1.0 / 60.0) {
    if (autopilot) autopilot_.apply(t_.runtime().input());
    t_.frames(1, seconds);
  }
  Game& game() { return *t_.world().find("Game")->getComponent<Game>(); }
  engine::World& world() { return t_.world(); }
  engine::Runtime& runtime() { return t_.runtime(); }
  Market::Store& store() { return *Market::Store::Instance(); }

 private:
  testing_support::TestRuntime t_;
  Autopilot autopilot_;
};

}  // namespace scenario
