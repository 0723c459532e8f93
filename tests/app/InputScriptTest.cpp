/*
 * Checks the text form of input scripts and their playback. parseInputScript turns lines into
 * actions sorted by time, and throws an InputScriptError naming file and line for a bad one.
 * ScriptPlayer applies the actions that are due to an Input, asking a callback where a named
 * control is.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "engine/input/Input.h"

namespace {

TEST(InputScript, ReadsEveryActionInTimeOrder) {
  const auto actions = parseInputScript(
      "# warm-up\n"
      "2.0 hold left 0.5   # steer\n"
      "0.5 down accelerate\n"
      "1 tap 640,384\n"
      "3 back\n"
      "4 tilt -0.3\n"
      "5 tilt 0.1 0.2 -0.9\n"
      "\n",
      "s.txt");
  // Six lines give eight actions, as hold and tap each become a Down and an Up. Sorted, they begin
  // at 0.5, 1, 1 + 1/60, 2 and 2.5.
  ASSERT_EQ(actions.size(), 8u);
  EXPECT_EQ(actions[0].target, "accelerate");
  EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Down);
  EXPECT_EQ(*actions[1].point, (engine::vec2{640, 384}));
  EXPECT_EQ(actions[2].kind, ScriptAction::Kind::Up);
  EXPECT_NEAR(actions[2].at, 1.0 + 1.0 / 60, 1e-9);
  EXPECT_EQ(actions[4].kind, ScriptAction::Kind::Up);
  EXPECT_DOUBLE_EQ(actions[4].at, 2.5);
  EXPECT_EQ(actions[5].kind, ScriptAction::Kind::Back);
  // A lone number sets x; y and z become 0 and -1.
  EXPECT_EQ(actions[6].tilt, (engine::vec3{-0.3f, 0, -1}));
  EXPECT_EQ(actions[7].tilt, (engine::vec3{0.1f, 0.2f, -0.9f}));
}

TEST(InputScript, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"soon down left", "s.txt:1: expected a time"},
      {"\n\n-1 down left", "s.txt:3: expected a time"},
      {"1", "s.txt:1: expected an action"},
      {"1 jump", "s.txt:1: unknown action \"jump\""},
      {"1 down", "s.txt:1: \"down\" takes"},
      {"1 hold left", "s.txt:1: \"hold\" takes"},
      {"1 hold left 0", "s.txt:1: expected a hold duration"},
      {"1 tap 10,abc", "s.txt:1: \"10,abc\" is not a screen position"},
      {"1 tilt x", "s.txt:1: \"x\" is not a number"},
      {"1 back now", "s.txt:1: \"back\" takes nothing"},
      {"1e999 back", "s.txt:1: expected a time"},
  };
  for (const Case& c : cases) {
    try {
      parseInputScript(c.text, "s.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const InputScriptError& error) {
      // rfind from position 0 can match only at the start, so the message must begin with this
      // text.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

TEST(ScriptPlayer, PressesControlsWhereTheyAreAndReleasesTheSameFinger) {
  auto actions = parseInputScript("0 down accelerate\n0.5 hold left 0.25\n0.5 down missing\n1 up accelerate\n", "s");
  ScriptPlayer player(std::move(actions), [](const std::string& name) -> std::optional<engine::vec2> {
    if (name == "accelerate") return engine::vec2{1200, 100};
    if (name == "left") return engine::vec2{80, 100};
    return std::nullopt;
  });
  engine::Input input;
  double t = 0;
  // apply runs before beginFrame, so what is due at t shows in the touches once frame returns.
  auto frame = [&] {
    player.apply(t, input);
    input.beginFrame();
    t += 1.0 / 60;
  };
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).position, (engine::vec2{1200, 100}));
  for (int i = 0; i < 30; ++i) frame();  // t = 0.5
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(player.missedControls(), 1);
  for (int i = 0; i < 15; ++i) frame();  // the hold ends at 0.75: its touch shows as ended
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(1).phase, engine::TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touchCount(), 1);
  // Runs on to about 1.03: the finger lifted at 1 shows as ended for a frame, then its touch is
  // gone.
  for (int i = 0; i < 16; ++i) frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(player.finished());
}

}  // namespace
