/*
 * Builds a gate in a run of a given mode and calls its entered() and left() directly, in place of
 * physics contacts. Entering with the player's car counts the checkpoint and deals with the timer;
 * leaving moves the gate on. The mode decides the sign and the pattern, so each test starts the
 * run before it builds the gate.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/world/Checkpoint.h"
#include "tests/game/world/RunFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using world_test::RunFixture;

class CheckpointTest : public RunFixture {
 protected:
  Checkpoint& buildGate() {
    engine::GameObject& gate = world().createObject("Checkpoint");
    gate.transform().setPosition({10, 0, 8000});
    Checkpoint& checkpoint = gate.addComponent<Checkpoint>();
    engine::GameObject& cuadros = world().createObject("Cuadros", &gate.transform());
    // The pattern and the sign must be linked before the frame below, in which the gate sets them
    // up for the mode.
    checkpoint._cuadros = &cuadros;
    checkpoint._texto = &world().createObject("Texto", &gate.transform()).addComponent<engine::TextMesh>();
    frames(1);
    return checkpoint;
  }
};

TEST_F(CheckpointTest, SignAndPatternFollowTheMode) {
  struct Case {
    eGameMode mode;
    const char* sign;
    bool cuadros;
  };
  for (const Case& c : std::vector<Case>{{eGameMode::OneWay, "CHECKPOINT", false},
                                         {eGameMode::TwoWay, "CHECKPOINT", false},
                                         {eGameMode::Race, "FINISH", true}}) {
    SCOPED_TRACE(gameModeName(c.mode));
    // The old world and configuration go before the next run starts, so that no mode sees objects
    // or settings from the one before.
    world().clear();
    Configuration::DiscardInstance();
    startRun(c.mode);
    Checkpoint& gate = buildGate();
    EXPECT_EQ(gate._texto->text, c.sign);
    EXPECT_EQ(gate._cuadros->activeSelf(), c.cuadros);
  }
}

TEST_F(CheckpointTest, ThePlayerPassingSetsTheTimerAndTheGateMovesOnWhenItLeaves) {
  startRun(eGameMode::OneWay);
  Checkpoint& gate = buildGate();
  frames(30);  // the timer runs down a little during the countdown and play

  engine::GameObject& traffic = world().createObject("traffic");
  traffic.setTag("IACar");
  // Traffic passes first, while the count is still 0 and the gate at its first place, so any
  // effect it had would show.
  gate.entered(traffic);
  gate.left(traffic);
  EXPECT_EQ(game->getCheckPointCount(), 0);
  EXPECT_EQ(gate.transform().position().z, 8000);

  gate.entered(car());
  EXPECT_EQ(game->getCheckPointCount(), 1);
  EXPECT_FLOAT_EQ(game->getTimer(), 30);  // set to CheckpointTime, not added
  EXPECT_EQ(gate.transform().position().z, 8000);
  gate.left(car());
  // One step is 8000, from z 8000 to 16000. It is taken on leaving, since the check above still
  // finds the gate in place after entering.
  EXPECT_EQ(gate.transform().position(), (engine::vec3{10, 0, 16000}));
}

TEST_F(CheckpointTest, InDebugTheTimerIsLoggedNotRefilled) {
  startRun(eGameMode::OneWay, /*debug=*/true);
  Checkpoint& gate = buildGate();
  // Created just before the pass, so that the search below looks at what is logged from here on.
  testing_support::LogCapture log;
  const float before = game->getTimer();
  gate.entered(car());
  EXPECT_EQ(game->getCheckPointCount(), 1);
  EXPECT_FLOAT_EQ(game->getTimer(), before);
  bool logged = false;
  // The line must be the timer exactly as to_string writes it, with six decimals; its log level is
  // not compared.
  for (const auto& [level, text] : log.lines()) logged = logged || text == std::to_string(before);
  EXPECT_TRUE(logged);
}

TEST_F(CheckpointTest, InARaceThePassCountsAndTheGateStillMovesOn) {
  startRun(eGameMode::Race);
  Checkpoint& gate = buildGate();
  gate.entered(car());
  gate.left(car());
  EXPECT_EQ(game->getCheckPointCount(), 1);
  EXPECT_EQ(gate.transform().position().z, 16000);
}

}  // namespace
