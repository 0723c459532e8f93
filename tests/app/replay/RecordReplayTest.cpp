/*
 * Checks that a run recorded in a window can be played again headless and ends in the same
 * summary. The larger tests start the whole program through runProgram, handing it a loop that
 * stands in for the window and tells the recorder about each frame, then run it again from the
 * file and compare the two summaries as text. The others work on the recording's text alone: they
 * build it from the line writers, cut or spoil it, and look at what the parser returns or which
 * line it blames. The last ones cover the command line and the program's exit code. Each test that
 * writes files has a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ControlLocator.h"
#include "app/Program.h"
#include "app/cli/CommandLine.h"
#include "app/cli/RunChoices.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputScript.h"
#include "app/replay/RecordedHttp.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplaySession.h"
#include "app/replay/SimulationVersion.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "tests/support/TestRuntime.h"

namespace {

// What the player does, by control name, as a script says it.
const char* const kPlay =
    "4 hold left 0.6\n"
    "5.5 tap horn\n"
    "7 hold right 0.5\n"
    "9 down nitro\n"
    "11 up nitro\n"
    "13 back\n"            // the pause menu comes up...
    "14 tap btn_resume\n"  // ...and its resume button goes on
    "27 tap btn_resume\n"  // the same after the window came back into focus
    "33 hold brake 0.4\n";

// A window stand-in: a busy display's frame times (a dropped frame now and then and
// one long hitch), the script's touches, a mouse drag from the horn onto the left button, the
// window losing and regaining focus and a resize: what a player's window gives the
// runtime, without a window.
int playLikeAWindow(engine::Runtime& runtime, InputRecorder* recorder) {
  // A new player is made for each call, so the first run, the recorded run and the limited run all
  // start the script from its beginning.
  ScriptPlayer script(parseInputScript(kPlay, "play"), locateControl);
  // The fixed seed makes each call draw the same frame times. A random seed here would give every
  // test run a different recording, and with it different cut places further down.
  engine::Random jitter(11);
  // The start belongs to the span and the end does not, so 20.5 is in the drag's second span but
  // not in its first.
  auto between = [](double now, double from, double to) { return now >= from && now < to; };
  bool dragged = false, unfocused = false;
  for (int frame = 0; frame < 1500; ++frame) {
    const double now = runtime.time().unscaledTime();
    engine::Input& input = runtime.input();
    script.apply(now, input);
    // Frames are uneven, so an exact time may not be hit; the half second gives room for a frame
    // to fall in it. The pointerHeld test keeps the press from being repeated on the later frames
    // of the span, and dragged keeps a finished drag from starting anew.
    if (between(now, 20, 20.5) && !input.pointerHeld(0) && !dragged) {
      if (const auto horn = locateControl("horn")) input.pointerDown(0, *horn);
    }
    if (between(now, 20.5, 21) && input.pointerHeld(0) && !dragged) {
      if (const auto left = locateControl("left")) input.pointerMove(0, *left);
      dragged = true;
    }
    // dragged stays true, so the release is given on each frame from 21.5 s on and not just once.
    if (now >= 21.5 && dragged) input.pointerUp(0);
    // The two sides differ only on the frame where the window's state changes: the first frame at
    // or after 24 s pauses the application and the first at or after 25 s resumes it. On the
    // frames between, both are true and nothing is called.
    if (between(now, 24, 25) != unfocused) {
      unfocused = !unfocused;
      runtime.application().setPaused(unfocused);
    }
    // These three numbers come back in the test below, which looks for the line "screen 1600 900
    // 120" in the recording, so change both together.
    if (frame == 1100) runtime.screen() = {1600, 900, 120};
    // Frames last from 1/240 s (about 4 ms) to 1/20 s (50 ms), apart from the one hitch of 0.4 s.
    // With a middle value of about 27 ms, 1500 frames make some 40 s, enough to pass the script's
    // last line at 33 s. A much smaller frame count would leave later events out of the recording.
    const double seconds = frame == 700 ? 0.4 : 1.0 / 240 + jitter.value() * (1.0 / 20 - 1.0 / 240);
    runtime.frame(seconds);
    // The recorder comes after the frame and gets the very seconds the frame was given, since the
    // replay has to feed the same number back. A run without a recorder plays in the same way.
    if (recorder) recorder->frameDone(runtime, seconds);
  }
  return 0;
}

TEST(RecordAndReplay, AReplayedWindowRunEndsInTheSameSummaryToTheBit) {
  testing_support::TempDir dir;
  LaunchOptions window;
  window.scene = "SceneInGame";
  window.mode = "twoway";
  window.car = 5;
  window.seed = 4;
  window.offline = true;
  window.dataDir = dir.file("data");
  // The player chose the third input scheme (it accelerates by itself), and a first
  // run left progress behind: the recorded run starts from both.
  ASSERT_TRUE(engine::files::makeDirectories(window.dataDir));
  ASSERT_TRUE(engine::files::writeAtomically(
      engine::files::join(window.dataDir, "preferences.json"),
      R"({"values": {"TurnMode": {"int": 2}, "AccelerationMode": {"int": 4}, "InputSelection": {"int": 1}}})"));
  ASSERT_EQ(runProgram(window, playLikeAWindow), 0);
  window.record = dir.file("run.replay");
  window.summary = dir.file("window.json");
  ASSERT_EQ(runProgram(window, playLikeAWindow), 0);

  // Scene, mode, car, seed and data directory are left out here on purpose of the check: the
  // replay has to take them, and the saved preferences, from the recording.
  LaunchOptions replay;
  replay.headless = true;
  replay.replay = window.record;
  replay.summary = dir.file("replayed.json");
  ASSERT_EQ(runProgram(replay), 0);

  const auto recorded = engine::files::readWhole(window.summary);
  const auto replayed = engine::files::readWhole(replay.summary);
  ASSERT_TRUE(recorded && replayed);
  EXPECT_EQ(*recorded, *replayed);
  // Equal summaries alone could come from two runs that both stopped early or sat in the pause
  // menu. These two lines pin down that the run went its full length and ended in play.
  EXPECT_NE(recorded->find("\"frames\": 1500"), std::string::npos) << *recorded;
  EXPECT_NE(recorded->find("\"state\": \"play\""), std::string::npos) << *recorded;

  const Recording recording = loadRecording(window.record);
  EXPECT_EQ(recording.frames.size(), 1500u);
  EXPECT_EQ(recording.choices.mode, "twoway");
  EXPECT_EQ(recording.choices.car, 5);
  EXPECT_TRUE(recording.files.count("preferences.json"));
  const auto text = engine::files::readWhole(window.record).value();
  for (const char* action : {" down ", " move ", " up ", " back\n", " pause\n", " resume\n", " screen 1600 900 120\n"})
    EXPECT_NE(text.find(action), std::string::npos) << action;

  // Cut short as by a crash, the recording plays the run up to its last whole frame.
  const std::size_t body = text.find("\n0 ") + 1;
  engine::Random where(5);
  for (int i = 0; i < 3; ++i) {
    // A share of the frames' text is added to the header's length. With a body from 1000 in a text
    // of 5000 bytes, a draw of 0.25 cuts at 2000. The header thus stays whole, which matters
    // because a cut inside the header is an error and not a warning.
    const std::size_t cut = body + static_cast<std::size_t>(where.value() * static_cast<float>(text.size() - body));
    SCOPED_TRACE("cut at " + std::to_string(cut));
    ASSERT_TRUE(engine::files::writeAtomically(dir.file("cut.replay"), text.substr(0, cut)));
    LaunchOptions cutReplay = replay;
    cutReplay.replay = dir.file("cut.replay");
    cutReplay.summary = dir.file("cut.json");
    testing::internal::CaptureStderr();
    ASSERT_EQ(runProgram(cutReplay), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    // The parser's own count is used here to check the message and to limit the second replay;
    // that the count itself is right is tested further down, where the lines are counted by hand.
    const auto frames = static_cast<std::int64_t>(parseRecording(text.substr(0, cut), "cut").frames.size());
    // This expects a warning each time, so none of the three drawn cuts may fall right after a
    // frame line, where a recording counts as complete.
    EXPECT_NE(said.find("skarvel: warning: " + cutReplay.replay + ":"), std::string::npos) << said;
    EXPECT_NE(said.find("replaying its " + std::to_string(frames) + " whole frames"), std::string::npos) << said;
    // The uncut recording, stopped after the same number of frames, is the measure: the cut one
    // must end in the same summary as this.
    LaunchOptions asFar = replay;
    asFar.frames = frames;
    asFar.summary = dir.file("as-far.json");
    ASSERT_EQ(runProgram(asFar), 0);
    EXPECT_EQ(engine::files::readWhole(cutReplay.summary), engine::files::readWhole(asFar.summary));
  }
}

TEST(RecordAndReplay, ARecordingAtItsLimitEndsAtAWholeFrameWithinItAndReplays) {
  testing_support::TempDir dir;
  LaunchOptions window;
  window.scene = "SceneInGame";
  window.seed = 2;
  window.offline = true;
  window.dataDir = dir.file("data");
  window.record = dir.file("run.replay");
  std::uintmax_t limit = 0;
  testing::internal::CaptureStderr();
  ASSERT_EQ(runProgram(window,
                       [&](engine::Runtime& runtime, InputRecorder* recorder) {
                         // The size is taken inside the run, when the recording has been opened
                         // and holds its header. The limit so leaves 6000 bytes for frames however
                         // long the header is: a header of 500 bytes gives 6500.
                         limit = std::filesystem::file_size(window.record) + 6000;
                         recorder->limitTo(limit);
                         // The loop still goes through its 1500 frames after the limit is reached;
                         // only the recording ends early, and the run must still return 0.
                         return playLikeAWindow(runtime, recorder);
                       }),
            0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("The recording " + window.record + " reached its limit of " + std::to_string(limit)),
            std::string::npos)
      << said;

  const std::string text = engine::files::readWhole(window.record).value();
  EXPECT_LE(text.size(), limit);
  // A frame is written whole or not at all, so some room may stay unused at the end, but less than
  // 200 bytes of it. The limit is above 6000, so the unsigned subtraction cannot wrap.
  EXPECT_GT(text.size(), limit - 200);
  const Recording recording = parseRecording(text, "rec");
  // No warning means that the text ends right after a frame line, which sets a recording that met
  // its limit apart from one cut by a crash.
  EXPECT_TRUE(recording.cutWarning.empty()) << recording.cutWarning;
  EXPECT_GT(recording.frames.size(), 10u);
  EXPECT_LT(recording.frames.size(), 1500u);

  LaunchOptions replay;
  replay.headless = true;
  replay.replay = window.record;
  replay.summary = dir.file("replayed.json");
  ASSERT_EQ(runProgram(replay), 0);
  EXPECT_NE(engine::files::readWhole(replay.summary)->find("\"frames\": " + std::to_string(recording.frames.size())),
            std::string::npos);
}

// A run that crashed leaves its recording cut anywhere: in a frame's actions, inside
// a line, or at a line's end. It plays its whole frames and says where it was cut.
TEST(RecordAndReplay, ARecordingCutAnywhereInItsFramesPlaysUpToItsLastWholeFrame) {
  RunChoices choices;
  choices.scene = "SceneInGame";
  ReplayEvent down;
  down.finger = 1000;
  down.position = {1177.6f, 107.52f};
  ReplayEvent up;
  up.kind = ReplayEvent::Kind::Up;
  up.finger = 1000;
  // The body ends in a line break, which must be written escaped: the loop below counts lines by
  // their ends, and a raw one would split the answer in two.
  const RecordedAnswer answer{0, 1, "http://127.0.0.1:8257/x", {true, 200, "257#\n", ""}};
  const std::string header = recordingHeader(choices, {}, {{"preferences.json", "{}"}});
  std::string body;
  // The remainders mix what comes before a frame line. Frame 0 has a touch, frame 1 an answer and
  // a touch, frame 2 nothing and frame 5 just an answer, so the cuts meet each of these.
  for (int i = 0; i < 12; ++i) {
    const double at = i / 60.0;
    if (i % 4 == 1) body += httpLine(at, answer);
    if (i % 3 == 0) body += recordingLine(at, down);
    if (i % 3 == 1) body += recordingLine(at, up);
    // The frame line closes its frame, so it has to come after the answers and touches. The small
    // step in the length makes each frame different, and one read in another's place would show.
    body += frameLine(at, 1.0 / 60 + i * 1e-5);
  }
  const Recording whole = parseRecording(header + body, "rec");
  ASSERT_EQ(whole.frames.size(), 12u);
  EXPECT_TRUE(whole.cutWarning.empty());
  // Both ends count: 0 leaves the header alone, with no frames, and the full size leaves nothing
  // out.
  for (std::size_t cut = 0; cut <= body.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const std::string kept = body.substr(0, cut);
    const Recording read = parseRecording(header + kept, "rec");
    // The whole frame lines kept, and whether the cut fell right after one.
    std::size_t wholeFrames = 0, linesToLastFrame = 0, lines = 0;
    // Starts as true because a cut right after the header loses no part of a frame, and no warning
    // is expected for it.
    bool atFrameEnd = true;
    for (std::size_t at = 0; at < kept.size();) {
      const std::size_t end = kept.find('\n', at);
      if (end == std::string::npos) {
        atFrameEnd = false;
        break;
      }
      atFrameEnd = kept.substr(at, end - at).find(" frame ") != std::string::npos;
      ++lines;
      // lines already counts this frame line, so linesToLastFrame is the number of body lines up
      // to and including the last whole frame.
      if (atFrameEnd) linesToLastFrame = lines, ++wholeFrames;
      at = end + 1;
    }
    ASSERT_EQ(read.frames.size(), wholeFrames);
    for (std::size_t i = 0; i < wholeFrames; ++i) {
      EXPECT_EQ(read.frames[i].seconds, whole.frames[i].seconds);
      EXPECT_EQ(read.frames[i].before.size(), whole.frames[i].before.size());
      EXPECT_EQ(read.frames[i].answers.size(), whole.frames[i].answers.size());
    }
    EXPECT_EQ(read.cutWarning.empty(), atFrameEnd) << read.cutWarning;
    if (atFrameEnd) continue;
    // Named by the first line of the frame it was cut in.
    const auto line = std::count(header.begin(), header.end(), '\n') + linesToLastFrame + 1;
    EXPECT_NE(read.cutWarning.find("rec:" + std::to_string(line) + ": the recording ends inside this"),
              std::string::npos)
        << read.cutWarning;
    EXPECT_NE(read.cutWarning.find("replaying its " + std::to_string(wholeFrames) + " whole frames"),
              std::string::npos);
  }
}

// The choices a run opened with, as the game holds them.
PlayedRun playedInTheGame() {
  // Reads the one shared configuration, so the result is that of the run open at the moment of the
  // call; after the program has ended or another run has begun it may differ.
  const Configuration& configuration = Configuration::Instance();
  PlayedRun played;
  played.mode = gameModeName(configuration.getGameMode());
  played.night = configuration.getNightMode();
  played.car = static_cast<int>(configuration.getPlayerCarType());
  played.paint = configuration.getPlayerCarColor(configuration.getPlayerCarType());
  played.input = Common::inputSchemeOf(configuration.getInputMode());
  return played;
}

// Compares field by field. A field added to PlayedRun has to be added here too, or a difference in
// it would go unnoticed by the header test.
bool operator==(const PlayedRun& a, const PlayedRun& b) {
  return a.mode == b.mode && a.night == b.night && a.car == b.car && a.paint == b.paint && a.input == b.input;
}

// Each choice made in the menus (or on the command line) is the header's once the run
// opens, and the replay of either kind of run is the run played.
TEST(RecordAndReplay, TheHeaderHoldsTheChoicesOfTheRunAsPlayedWhereverTheyWereMade) {
  // What is checked below follows from these taps: two on btn_colorright give paint 2, btn_twoway
  // the mode, btn_night the night and btn_inputmode3 input 3. No tap picks a car, so that one is
  // compared with what the game held.
  const char* const kMenus =
      "0 await scene SceneMainMenu 60\n"
      "+0.5 tap btn_play\n"
      "0 await control btn_colorright 10\n"
      "+0.5 tap btn_colorright\n"
      "+0.5 tap btn_colorright\n"
      "+0.5 tap btn_play\n"
      "0 await control btn_twoway 10\n"
      "+0.5 tap btn_twoway\n"
      "0 await control btn_night 10\n"
      "+0.5 tap btn_night\n"
      "0 await control btn_inputmode3 10\n"
      "+0.5 tap btn_inputmode3\n"
      "+0.5 tap btn_play\n"
      "0 await scene SceneInGameNight 10\n"
      "+2 hold gas 1\n";
  struct Case {
    const char* how;
    LaunchOptions window;
    const char* script;
  };
  LaunchOptions menus;
  LaunchOptions commandLine;
  commandLine.scene = "SceneInGame";
  commandLine.mode = "race";
  commandLine.night = true;
  commandLine.car = 3;
  const Case cases[] = {{"the menus", menus, kMenus}, {"the command line", commandLine, "0.5 hold gas 2\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    testing_support::TempDir dir;
    LaunchOptions window = c.window;
    window.offline = true;
    window.dataDir = dir.file("data");
    window.record = dir.file("run.replay");
    window.summary = dir.file("window.json");
    std::optional<PlayedRun> played;
    const auto walk = [&](engine::Runtime& runtime, InputRecorder* recorder) {
      // The last argument tells the script the active scene's name, which its lines that await a
      // scene depend on.
      ScriptPlayer script(parseInputScript(c.script, "walk"), locateControl,
                          [&runtime] { return runtime.world().activeSceneName(); });
      // Ends with the script, or after 1800 frames, which is 30 s of run time, so that a script
      // that gets stuck cannot loop for ever.
      for (int frame = 0; frame < 60 * 30 && !script.finished(); ++frame) {
        script.apply(runtime.time().unscaledTime(), runtime.input());
        runtime.frame(1.0 / 60);
        recorder->frameDone(runtime, 1.0 / 60);
        // Taken once, after the first frame in which a game scene is active. The prefix also
        // matches SceneInGameNight, where the menus lead.
        if (!played && runtime.world().activeSceneName().starts_with("SceneInGame")) played = playedInTheGame();
      }
      return script.failure() ? 1 : 0;
    };
    ASSERT_EQ(runProgram(window, walk), 0);
    ASSERT_TRUE(played);
    const Recording recording = loadRecording(window.record);
    EXPECT_TRUE(recording.played == *played) << engine::files::readWhole(window.record)->substr(0, 300);
    EXPECT_EQ(recording.played.night, true);
    EXPECT_EQ(recording.played.mode, c.window.mode.value_or("twoway"));
    EXPECT_EQ(recording.played.car, c.window.car.value_or(played->car));
    // Only the command-line case sets a car, so this tells the two cases apart. That case chooses
    // neither input nor paint, and the game's own values stand in for them.
    EXPECT_EQ(recording.played.input, c.window.car ? played->input : 3);
    EXPECT_EQ(recording.played.paint, c.window.car ? played->paint : 2);  // two steps right of the first
    // choices keeps what the launch was given, unlike played: for the menus there is no scene
    // here, although the run went on to SceneInGameNight.
    EXPECT_EQ(recording.choices.scene, c.window.scene);

    LaunchOptions replay;
    replay.headless = true;
    replay.replay = window.record;
    replay.summary = dir.file("replayed.json");
    ASSERT_EQ(runProgram(replay), 0);
    EXPECT_EQ(engine::files::readWhole(replay.summary), engine::files::readWhole(window.summary));
  }
}

TEST(RecordAndReplay, ARecordingThatCannotBeReadNamesTheLine) {
  const std::string head = "skarvel-replay 1\nscene SceneInGame\n";
  struct Case {
    std::string text;
    std::string says;
  };
  // Sizes are tested at two levels. Contents one byte over 1 MiB are refused as too large a file
  // or answer, while a line of 7 MiB is refused for its own length, counted without the line end:
  // 20 bytes up to the opening quote, 7340032 of contents and the closing quote make 7340053. The
  // nested brackets must end in the ordinary message about JSON.
  const Case cases[] = {
      {"", "rec:0: empty"},
      {"a film\n", "rec:1: not a Skarvel recording"},
      {"skarvel-replay 2\n", "rec:1: recorded by another version"},
      {"skarvel-replay 1\nseed many\n", "rec:2: expected a seed, got \"many\""},
      {"skarvel-replay 1\ncar 14\n", "rec:2: car 14 is not one of 0..13"},
      {"skarvel-replay 1\nmode sideways\n", "rec:2: unknown mode \"sideways\""},
      {"skarvel-replay 1\ncolour red\n", "rec:2: unknown setting \"colour\""},
      {"skarvel-replay 1\nfile ../../home/.bashrc \"x\"\n",
       "rec:2: \"../../home/.bashrc\" is not a plain data file name"},
      {"skarvel-replay 1\nfile progress.json {\"Coins\": 5}\n",
       "rec:2: the contents of progress.json are not one JSON"},
      {head + "0 frame -1\n", "rec:3: a frame time cannot be negative"},
      {head + "0 frame soon\n", "rec:3: expected the frame's real time"},
      {head + "0 down 1\n", "rec:3: expected \"TIME down FINGER X,Y\""},
      {head + "0 down 1 12;40\n", "rec:3: \"12;40\" is not a screen position"},
      {head + "0 wave\n", "rec:3: unknown action \"wave\""},
      {head + "0 frame 0.1\nseed 3\n", "rec:4: expected a time in seconds, got \"seed\""},
      {"skarvel-replay 1\nseed 1\nsce", "rec:3: the recording ends inside this line of its header"},
      {"skarvel-replay 1\nsimulation " + std::to_string(kSimulationVersion + 1) + "\n",
       "rec:2: recorded on simulation version " + std::to_string(kSimulationVersion + 1) + "; this skarvel (" +
           SKARVEL_VERSION + ") simulates version " + std::to_string(kSimulationVersion)},
      {"skarvel-replay 1\ngame 9.9\nsimulation 0\n", "rec:3: recorded by skarvel 9.9 on simulation version 0;"},
      {"skarvel-replay 1\nsimulation new\n", "rec:2: expected a simulation version, got \"new\""},
      {head + "0 wa\x1b[2Jve\n", "rec:3: unknown action \"wa\\x1b[2Jve\""},
      // The recorder copies no data file over 1 MiB, nor writes a long line of any other kind.
      {head + "file progress.json \"" + std::string((1u << 20) + 1, 'x') + "\"\n",
       "rec:3: the data file progress.json is larger than the 1 MiB a recording holds"},
      {head + "file progress.json \"" + std::string(7u << 20, 'x') + "\"\n", "rec:3: a line of 7340053 bytes"},
      {head + "0 down 1 " + std::string(5000, '1') + "\n", "rec:3: a line of 5009 bytes"},
      {head + "file progress.json " + std::string(1u << 20, '[') + std::string(1u << 20, ']') + "\n",
       "rec:3: the contents of progress.json are not one JSON string"},
      {"skarvel-replay 1\naddress ads-server file:///etc/passwd\n",
       "rec:2: \"file:///etc/passwd\" is not an http(s) address"},
      {"skarvel-replay 1\naddress boards http://a/\n", "rec:2: unknown address \"boards\""},
      {head + "0 http 0 200 ok {}\n", "rec:3: expected \"TIME http N STATUS ok|failed PLACE {...}\""},
      {head + "0 http -1 200 ok 0 {}\n", "rec:3: expected a request number, got \"-1\""},
      {head + "0 http 0 2000 ok 0 {}\n", "rec:3: expected an HTTP status (0 when no answer came), got \"2000\""},
      {head + "0 http 0 200 maybe 0 {}\n", "rec:3: expected ok or failed, got \"maybe\""},
      {head + "0 http 0 200 ok 0 {\"url\": \"http://a/\", \"body\": 257}\n",
       "rec:3: the answer is not one JSON object of the strings url, body and error"},
      {head + "0 http 0 200 ok 0 {\"url\": \"\", \"body\": \"" + std::string((1u << 20) + 1, 'x') +
           "\", \"error\": \"\"}\n",
       "rec:3: the answer is larger than the 1 MiB a recording holds"},
      {head + "0 http 0 200 ok first {}\n",
       "rec:3: expected the answer's place in its frame's main-thread work, got \"first\""},
      {head + "0 http 0 200 ok 0 \"" + std::string(7u << 20, 'x') + "\"\n", "rec:3: a line of 7340052 bytes"},
  };
  for (const Case& c : cases) {
    try {
      // A text that is accepted is noted as a failure and the loop goes on to the next case. Only
      // ReplayFileError is caught, so an exception of another type ends the test as a failure.
      parseRecording(c.text, "rec");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ReplayFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

TEST(RecordAndReplay, TheLinesReadBackToTheSameBits) {
  RunChoices choices;
  // The largest unsigned 64-bit number: read by way of a double or a signed type, it would not
  // come back the same.
  choices.seed = 18446744073709551615u;
  choices.scene = "SceneInGameNight";
  choices.night = true;
  std::map<std::string, std::string> files;
  // Holds both a backslash with an n inside the JSON and a real line break at its end. The two
  // must stay apart when the contents are put on one header line and read again.
  files["preferences.json"] = "{\"values\": {\"a\": \"line\\nbreak\"}}\n";
  ReplayEvent down;
  down.finger = 1003;
  down.position = {0.1f, 1177.6f};
  ReplayEvent tilt;
  tilt.kind = ReplayEvent::Kind::Tilt;
  tilt.tilt = {-0.3f, 1e-7f, -1};
  const double frame = 1.0 / 144;
  PlayedRun played;
  played.night = true;
  // 0.1 + 0.2 is 0.30000000000000004 as a double and not 0.3, so writing too few digits would fail
  // the exact comparisons below. The same goes for 1/144.
  const std::string text = recordingHeader(choices, played, files) + recordingLine(0, down) + recordingLine(0, tilt) +
                           frameLine(0, frame) + frameLine(frame, 0.1 + 0.2);
  const Recording read = parseRecording(text, "rec");
  EXPECT_EQ(read.choices.seed, choices.seed);
  EXPECT_EQ(read.choices.scene, choices.scene);
  EXPECT_TRUE(read.choices.night);
  // The mode was set nowhere above: this is the default of PlayedRun, written to the header and
  // read back as a choice.
  EXPECT_EQ(read.choices.mode, "oneway");
  EXPECT_EQ(read.files, files);
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(read.frames[0].seconds, frame);
  EXPECT_EQ(read.frames[1].seconds, 0.1 + 0.2);
  ASSERT_EQ(read.frames[0].before.size(), 2u);
  EXPECT_EQ(read.frames[0].before[0].finger, 1003);
  EXPECT_EQ(read.frames[0].before[0].position, down.position);
  EXPECT_EQ(read.frames[0].before[1].tilt, tilt.tilt);
  // Actions belong to the frame line that follows them. Both events stand before the first one, so
  // the second frame has none.
  EXPECT_TRUE(read.frames[1].before.empty());
}

// A replay is given every choice back: the header holds each in its line, mode, night
// and car as the run was played, and each reads back as it was.
TEST(RecordAndReplay, EveryRunChoiceIsWrittenInItsLineAndGivenBackToTheReplay) {
  RunChoices given;
  given.seed = 3;
  given.scene = "SceneInGame";
  given.offline = true;
  PlayedRun played;
  played.mode = "race";
  played.car = 5;
  played.paint = 2;
  played.input = 3;
  EXPECT_EQ(recordingHeader(given, played, {{"preferences.json", "{\"values\": {}}"}}),
            "# Skarvel recording of a window run: skarvel --headless --replay FILE plays it again\n"
            "skarvel-replay 1\n"
            "game " SKARVEL_VERSION
            "\n"
            "simulation " +
                std::to_string(kSimulationVersion) +
                "\n"
                "seed 3\n"
                "scene SceneInGame\n"
                "mode race  \n"  // each line as long as its widest value, to be written over
                "night false\n"
                "car 5 \n"
                "paint 2  \n"
                "input 3\n"
                "offline true\n"
                "file preferences.json \"{\\\"values\\\": {}}\"\n");
  // "true" is a letter shorter than "false", and "race" shorter than "oneway", yet the block must
  // keep its size. If it grew, writing it over the first one would run into the lines that follow;
  // if it shrank, old text would be left behind.
  played.night = true;
  EXPECT_EQ(playedRunLines(played).size(), playedRunLines({}).size());

  RunChoices launch;  // from the launch: no scene line
  launch.seed = 0;
  PlayedRun extremes;
  extremes.mode = "twoway";
  extremes.night = true;
  extremes.car = kLastCarType;
  extremes.paint = 11;
  for (const auto& [choices, run] : {std::pair{given, played}, {launch, extremes}}) {
    testing_support::TempDir dir;
    const std::string header = recordingHeader(choices, run, {});
    ASSERT_TRUE(engine::files::writeAtomically(dir.file("run.replay"), header + "0 frame 0.1\n"));
    const ReplaySession session(dir.file("run.replay"));
    LaunchOptions replay;
    replay.headless = true;
    replay.summary = "-";
    // The options passed in keep what belongs to the replay itself, headless and the summary's
    // place, and take the run's choices from the recording.
    const LaunchOptions options = session.launchOptions(replay);
    // Writing the header again from the merged options and comparing the whole text checks each of
    // its lines at once, a missing scene line included.
    EXPECT_EQ(recordingHeader(options, session.recording().played, {}), header);
    EXPECT_EQ(options.mode, run.mode);
    EXPECT_EQ(options.night, run.night);
    EXPECT_EQ(options.car, run.car);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.summary, "-");
  }
}

TEST(RecordAndReplay, TheCommandLineKeepsRecordingToTheWindowAndReplayingToItsRecording) {
  auto parse = [](std::vector<const char*> args) {
    // The parser expects the program's name first, as main gets it. args is a copy, so the case's
    // own list stays as it was.
    args.insert(args.begin(), "skarvel");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
  };
  const auto recording = parse({"--record", "run.replay"});
  // An empty exitCode means that the program should go on and run; a refused command line has code
  // 2 and its message in output.
  ASSERT_FALSE(recording.exitCode) << recording.output;
  EXPECT_EQ(recording.options.record, "run.replay");
  const auto replaying = parse({"--headless", "--replay", "run.replay", "--summary", "-"});
  ASSERT_FALSE(replaying.exitCode) << replaying.output;
  EXPECT_EQ(replaying.options.replay, "run.replay");

  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  // From the third case on, each is a proper headless replay with one option too many, so the
  // message can only be about that option.
  const Case cases[] = {
      {{"--headless", "--record", "r"}, "--record records a window run"},
      {{"--replay", "r", "--record", "s"}, "--record and --replay exclude each other"},
      {{"--headless", "--replay", "r", "--scene", "SceneInGame"}, "--scene comes from the recording"},
      {{"--headless", "--replay", "r", "--seed", "3"}, "--seed comes from the recording"},
      {{"--headless", "--replay", "r", "--mode", "race"}, "--mode comes from the recording"},
      {{"--headless", "--replay", "r", "--night"}, "--night comes from the recording"},
      {{"--headless", "--replay", "r", "--car", "2"}, "--car comes from the recording"},
      {{"--headless", "--replay", "r", "--offline"}, "--offline comes from the recording"},
      {{"--headless", "--replay", "r", "--data-dir", "/tmp/d"}, "--data-dir comes from the recording"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    ASSERT_TRUE(parsed.exitCode) << c.says;
    EXPECT_EQ(*parsed.exitCode, 2);
    EXPECT_NE(parsed.output.find(c.says), std::string::npos) << parsed.output;
  }
  // A run choice the replay would silently override cannot be given with it either.
  for (const RunChoiceField& field : runChoiceFields()) {
    // Ties the table above to the list of run choices: a new choice without a case of its own
    // fails here. The texts are compared whole, so a case must say exactly this and nothing more.
    const std::string says = std::string("--") + field.name + " comes from the recording";
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return says == c.says; })) << says;
  }
}

TEST(RecordAndReplay, AnUnreadableRecordingStopsTheProgramBeforeItStarts) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(engine::files::writeAtomically(dir.file("bad.replay"), "skarvel-replay 1\nscene SceneInGame\n0 jump\n"));
  LaunchOptions options;
  options.headless = true;
  options.replay = dir.file("bad.replay");
  testing::internal::CaptureStderr();
  // The same code 2 as for a refused command line, and the message names the file and its third
  // line.
  EXPECT_EQ(runProgram(options), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("bad.replay:3: unknown action \"jump\""), std::string::npos);
  // A scene the game does not have is named with the line, its odd bytes escaped.
  for (const auto& [scene, shown] :
       {std::pair<std::string, std::string>{"SceneNope", "SceneNope"}, {"../Scene\xff\x07", "../Scene\\xff\\x07"}}) {
    ASSERT_TRUE(engine::files::writeAtomically(dir.file("bad.replay"),
                                               "skarvel-replay 1\nseed 1\nscene " + scene + "\n0 frame 0.1\n"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(options), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bad.replay:3: there is no scene " + shown + "\n"), std::string::npos) << said;
  }
}

}  // namespace
