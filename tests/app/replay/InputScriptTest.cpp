/*
 * Tests the input script from text to touches: parseInputScript() turns lines into ScriptAction
 * entries, and ScriptPlayer carries them out against an Input at the times handed to apply(). The
 * parser tests pin the fields of the entries and the start of each error message. The player tests
 * move a clock in steps of a sixtieth of a second and watch what comes out. Where touches are
 * looked at, apply() runs first, then beginFrame(), and only then is the Input read. Stage bundles
 * the input, the clock and a screen that can change while a script waits.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/replay/InputScript.h"
#include "engine/input/Input.h"

namespace {

TEST(InputScript, ReadsEveryLineInTheOrderOfTheFile) {
  const auto actions = parseInputScript(
      "# warm-up\n"
      "2.0 hold left 0.5   # steer\n"
      "0.5 down accelerate\n"
      "1 tap 640,384\n"
      "3 back\n"
      "4 tilt -0.3\n"
      "5 tilt 0.1 0.2 -0.9\n"
      "+0.25 await control btn_coins 300\n"
      "+0 await scene SceneCarSelection\n"
      "+1.5 up accelerate\n"
      "9 quit\n"
      "10 key focus_up\n"
      "11 key accelerate 2\n"
      "\n",
      "s.txt");
  // Fourteen lines give twelve actions, as the comment and the empty line yield none. The action
  // at 2.0 stays ahead of the one at 0.5: the parser does not sort by time.
  ASSERT_EQ(actions.size(), 12u);
  using Kind = ScriptAction::Kind;
  EXPECT_EQ(actions[0].kind, Kind::Down);
  EXPECT_EQ(actions[0].target, "left");
  // A hold is a Down with a release, counted from its own start: 0.5 means let go at 2.5.
  EXPECT_DOUBLE_EQ(actions[0].release, 0.5);
  EXPECT_EQ(actions[1].target, "accelerate");
  // Zero stands for no release of its own; the finger stays down until an "up" line.
  EXPECT_EQ(actions[1].release, 0);
  EXPECT_EQ(*actions[2].point, (engine::vec2{640, 384}));
  EXPECT_NEAR(actions[2].release, 1.0 / 60, 1e-9);
  EXPECT_EQ(actions[3].kind, Kind::Back);
  // One number sets x alone and leaves y at 0 and z at -1; three numbers set the whole vector.
  EXPECT_EQ(actions[4].tilt, (engine::vec3{-0.3f, 0, -1}));
  EXPECT_EQ(actions[5].tilt, (engine::vec3{0.1f, 0.2f, -0.9f}));
  EXPECT_EQ(actions[6].kind, Kind::AwaitControl);
  EXPECT_TRUE(actions[6].relative);
  EXPECT_DOUBLE_EQ(actions[6].at, 0.25);
  EXPECT_DOUBLE_EQ(actions[6].timeout, 300);
  EXPECT_EQ(actions[7].kind, Kind::AwaitScene);
  EXPECT_EQ(actions[7].target, "SceneCarSelection");
  EXPECT_DOUBLE_EQ(actions[7].timeout, ScriptAction::kDefaultAwaitSeconds);
  EXPECT_EQ(actions[8].kind, Kind::Up);
  EXPECT_FALSE(actions[5].relative);
  EXPECT_EQ(actions[9].kind, Kind::Quit);
  EXPECT_EQ(actions[9].line, 11);
  EXPECT_EQ(actions[10].kind, Kind::Key);
  EXPECT_EQ(actions[10].target, "focus_up");
  EXPECT_NEAR(actions[10].release, 1.0 / 60, 1e-9);  // a key let go on the next frame
  EXPECT_DOUBLE_EQ(actions[11].release, 2);
}

TEST(InputScript, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Numbers are refused for their value as well as their spelling: 1e999 is too large for a
  // double, a time may not be negative even after a plus, and a duration or timeout may not be 0.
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
      {"+ back", "s.txt:1: expected a time"},
      {"+-1 back", "s.txt:1: expected a time"},
      {"1 quit now", "s.txt:1: \"quit\" takes nothing"},
      {"1 await btn_coins", "s.txt:1: \"await\" takes scene NAME or control NAME"},
      {"1 await screen X", "s.txt:1: \"await\" takes scene NAME or control NAME"},
      {"1 await control", "s.txt:1: \"await\" takes"},
      {"1 await control btn_coins 0", "s.txt:1: expected a timeout"},
      {"1 await scene SceneMainMenu soon", "s.txt:1: expected a timeout"},
      {"1 key", "s.txt:1: \"key\" takes an action"},
      {"1 key jump", "s.txt:1: unknown action \"jump\"; expected one of: accelerate, back"},
      {"1 key press 0", "s.txt:1: expected a key duration"},
  };
  for (const Case& c : cases) {
    try {
      parseInputScript(c.text, "s.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const InputScriptError& error) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the table may leave out the end of a message.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

TEST(ScriptPlayer, PressesControlsWhereTheyAreAndReleasesTheSameFinger) {
  auto actions = parseInputScript("0 down accelerate\n0.5 hold left 0.25\n0.5 down missing\n1 up accelerate\n", "s");
  // Giving no position for "missing" makes the player count a missed control and put no finger
  // down.
  ScriptPlayer player(std::move(actions), [](const std::string& name) -> std::optional<engine::vec2> {
    if (name == "accelerate") return engine::vec2{1200, 100};
    if (name == "left") return engine::vec2{80, 100};
    return std::nullopt;
  });
  engine::Input input;
  double t = 0;
  auto frame = [&] {
    player.apply(t, input);
    input.beginFrame();
    t += 1.0 / 60;
  };
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).position, (engine::vec2{1200, 100}));
  // The first frame ran at 0, so these are frames 1 to 30. The last one starts the hold, and the
  // missing control adds no third touch.
  for (int i = 0; i < 30; ++i) frame();  // t = 0.5
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(player.missedControls(), 1);
  for (int i = 0; i < 15; ++i) frame();  // the hold ends at 0.75: its touch shows as ended
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(1).phase, engine::TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touchCount(), 1);
  // Frames 47 to 62. The "up" at 1 s falls on frame 60, where the touch still shows as ended, and
  // it is gone from frame 61.
  for (int i = 0; i < 16; ++i) frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(player.finished());
}

// A script played frame by frame against a screen the test changes.
struct Stage {
  std::map<std::string, engine::vec2> shown;
  std::string scene = "SceneInGame";
  engine::Input input;
  double t = 0;
  std::vector<std::string> log;  // what reached the input, with the frame's time

  // The lambdas hold a pointer to this Stage, so the player must not outlive it. They read `shown`
  // and `scene` at each call, which lets a test change the screen in the middle of a script.
  ScriptPlayer play(const std::string& text) {
    return ScriptPlayer(
        parseInputScript(text, "s"),
        [this](const std::string& name) -> std::optional<engine::vec2> {
          auto it = shown.find(name);
          return it == shown.end() ? std::nullopt : std::optional{it->second};
        },
        [this] { return scene; });
  }
  void frame(ScriptPlayer& player) {
    player.apply(t, input);
    input.beginFrame();
    for (const engine::Touch& touch : input.touches()) {
      // Only the first and last moment of a touch are logged, so a long hold gives two entries
      // however many frames it lasts.
      if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Ended)
        log.push_back(frameText() + " " + engine::touchPhaseName(touch.phase) + " " +
                      std::to_string(static_cast<int>(touch.position.x)));
    }
    if (input.backKeyDown()) log.push_back(frameText() + " back");
    t += 1.0 / 60;
  }
  // Rounding removes the small error that builds up from adding 1/60 again and again.
  std::string frameText() const { return std::to_string(std::lround(t * 60)); }
};

TEST(ScriptPlayer, WaitsHoldTheLinesAfterThemAndPlusTimesCountFromTheMomentBefore) {
  Stage stage;
  ScriptPlayer player = stage.play(
      "1 back\n"
      "+0.5 back\n"                      // frame 90
      "0 await control btn_coins 300\n"  // not before frame 90, the moment before
      "+0.5 tap btn_coins\n"
      "0 await scene SceneCarSelection\n"
      "+0 tap 50,50\n"
      "2 back\n");  // long past when the wait ends: at once
  for (int i = 0; i < 120; ++i) stage.frame(player);
  stage.shown["btn_coins"] = {300, 40};  // from frame 120 on, at rest from 121
  for (int i = 0; i < 100; ++i) stage.frame(player);
  stage.scene = "SceneCarSelection";  // from frame 220 on
  for (int i = 0; i < 5; ++i) stage.frame(player);
  // The control is at rest at frame 121, which ends the first wait, and half a second is 30
  // frames, hence the tap at 151. The second wait ends at 220 and frees both lines after it in
  // that same frame.
  EXPECT_EQ(stage.log, (std::vector<std::string>{"60 back", "90 back", "151 began 300", "152 ended 300", "220 began 50",
                                                 "220 back", "221 ended 50"}));
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(player.missedControls(), 0);
  EXPECT_FALSE(player.failure());
}

TEST(ScriptPlayer, LinesBeforeAWaitActAtTheirOwnTimesWhileItWaits) {
  Stage stage;
  stage.shown["accelerate"] = {1200, 100};
  ScriptPlayer player = stage.play(
      "2 back\n"
      "0.5 hold accelerate 1\n"  // out of order: still at 0.5, released at 1.5
      "0 await scene SceneMainMenu 5\n");
  // 150 frames are 2.5 s, well short of the wait's 5, so both lines act while it is still open.
  // The log follows their times and not their order in the text.
  for (int i = 0; i < 150; ++i) stage.frame(player);
  EXPECT_EQ(stage.log, (std::vector<std::string>{"30 began 1200", "90 ended 1200", "120 back"}));
}

TEST(ScriptPlayer, AWaitThatRunsOutCountsAsMissedAndStopsTheScript) {
  Stage stage;
  ScriptPlayer player = stage.play(
      "1 await control btn_restart 0.5\n"
      "+0 back\n");
  for (int i = 0; i < 90; ++i) stage.frame(player);  // up to 1.4833 s
  EXPECT_FALSE(player.failure());
  stage.frame(player);  // 1.5 s: half a second from the wait's start
  ASSERT_TRUE(player.failure());
  EXPECT_EQ(*player.failure(), "line 1: waited 0.5 s for the control \"btn_restart\", in vain");
  EXPECT_EQ(player.missedControls(), 1);
  // The control turns up too late: a wait that has failed is not taken up again.
  stage.shown["btn_restart"] = {1, 1};
  for (int i = 0; i < 10; ++i) stage.frame(player);
  EXPECT_TRUE(stage.log.empty());  // nothing after the failed wait runs
}

TEST(ScriptPlayer, QuitEndsTheScriptAtItsMoment) {
  Stage stage;
  ScriptPlayer player = stage.play("0.5 quit\n1 back\n");
  for (int i = 0; i < 30; ++i) stage.frame(player);
  EXPECT_FALSE(player.quitRequested());
  stage.frame(player);
  EXPECT_TRUE(player.quitRequested());
  // Frames 31 to 90 take in frame 60, where the back key would have shown had the script gone on.
  for (int i = 0; i < 60; ++i) stage.frame(player);
  EXPECT_TRUE(stage.log.empty());
}

TEST(ScriptPlayer, AKeyGoesDownAtItsMomentAndUpAfterItsTime) {
  std::vector<std::string> keys;
  engine::Input input;
  // The functions that find controls and name the scene are left empty, as key lines use neither;
  // they go to the last function instead.
  ScriptPlayer player(
      parseInputScript("0.5 key press\n1 key accelerate 0.5\n", "s.txt"), {}, {},
      [&](const std::string& action, bool down, engine::Input&) { keys.push_back(action + (down ? " down" : " up")); });
  for (int frame = 0; frame <= 120; ++frame) {
    player.apply(frame / 60.0, input);
    // A key without a duration is down for one frame, so its "up" comes at frame 31. The other
    // goes down at frame 60 and up at 90.
    if (frame == 30) {
      EXPECT_EQ(keys, (std::vector<std::string>{"press down"}));
    }
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"press down", "press up", "accelerate down", "accelerate up"}));
}

}  // namespace
