/*
 * Checks the command line from its words to a finished run. Tables feed argument lists to the
 * parser and compare either the stored option or the exit code and message. Further tests turn the
 * frame and second limits into an end for headless and window runs, and try data directories that
 * can and cannot be used. The last one runs the whole program headless and reads back the log and
 * summary it wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/cli/CommandLine.h"
#include "app/cli/DataDirectoryCheck.h"
#include "app/cli/RunLimit.h"
#include "engine/platform/Files.h"
#include "services/PlayerName.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

// Takes the list by value so that it can put a program name in front, since the first entry of an
// argument vector is the program and not an option.
ParsedCommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "skarvel");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// The value an accepted option left in the options, as text.
std::string valueOf(const std::string& option, const LaunchOptions& o) {
  // Works for the optional fields: an unset one gives "none" instead of being dereferenced, so a
  // row whose option was accepted but not stored fails with a readable difference.
  auto text = [](const auto& value) -> std::string {
    if (!value) return "none";
    std::ostringstream out;
    out << *value;
    return out.str();
  };
  if (option == "--frames") return text(o.frames);
  if (option == "--seconds") return text(o.seconds);
  if (option == "--seed") return std::to_string(o.seed);
  if (option == "--car") return text(o.car);
  if (option == "--fps") return text(o.fps);
  if (option == "--at") return std::to_string(o.screenshotAt);
  if (option == "--data-dir") return o.dataDir;
  if (option == "--summary") return o.summary;
  if (option == "--leaderboard-server") return o.leaderboardServer;
  if (option == "--player-name") return o.playerName;
  // An option has to be listed above before a row can expect its value; an unlisted one comes back
  // as "?".
  return "?";
}

// Negative, so it cannot be mistaken for the exit codes 0 and 2 that the other rows expect.
constexpr int kRuns = -1;  // the parse lets the program run

TEST(CommandLine, EveryOptionIsReadOrRefusedWithOneClearLine) {
  struct Case {
    std::vector<const char*> args;
    int code;
    std::string says;  // a part of the message, or the parsed value of the first option
  };
  const Case cases[] = {
      {{"--help"}, 0, "--headless"},
      {{"--version"}, 0, "skarvel 0."},
      {{"--wings"}, 2, "--wings"},
      // Whole numbers: exact, or refused with the range.
      {{"--frames", "30"}, kRuns, "30"},
      {{"--frames", "+7"}, kRuns, "7"},
      {{"--frames", "0"}, kRuns, "0"},
      {{"--frames", "-3"}, 2, "--frames must be a whole number from 0 to 9223372036854775807, not '-3'"},
      {{"--frames", "99999999999999999999"}, 2, "not '99999999999999999999'"},
      {{"--frames", "1.5"}, 2, "--frames must be a whole number"},
      {{"--frames", "1e3"}, 2, "--frames must be a whole number"},
      {{"--frames", " 5"}, 2, "--frames must be a whole number"},
      {{"--frames", ""}, 2, "--frames must be a whole number"},
      {{"--seed", "18446744073709551615"}, kRuns, "18446744073709551615"},
      {{"--seed", "-1"}, 2, "--seed must be a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--seed", "18446744073709551616"}, 2, "--seed must be"},
      {{"--seed", ""}, 2, "--seed must be a whole number from 0 to 18446744073709551615, not ''"},
      {{"--seed", "0x10"}, 2, "--seed must be"},
      {{"--car", "13", "--scene", "SceneInGame"}, kRuns, "13"},  // run choices go with a scene
      {{"--car", "14"}, 2, "--car must be a whole number from 0 to 13, not '14'"},
      {{"--fps", "0"}, kRuns, "0"},  // as many as it can
      {{"--fps", "1001"}, 2, "--fps must be a whole number from 0 to 1000, not '1001'"},
      {{"--headless", "--fps", "30"}, 2, "--fps needs the window; drop --headless"},
      // Real numbers: finite, with a readable bound.
      {{"--seconds", "2.5"}, kRuns, "2.5"},
      {{"--seconds", "1e30"}, kRuns, "1e+30"},  // cut to the headless cap when the run starts
      {{"--seconds", "nan"}, 2, "--seconds must be a number of 0 or more, not 'nan'"},
      {{"--seconds", "inf"}, 2, "not 'inf'"},
      {{"--seconds", "1e400"}, 2, "not '1e400'"},
      {{"--seconds", "-0.5"}, 2, "--seconds must be a number of 0 or more, not '-0.5'"},
      {{"--seconds", "soon"}, 2, "--seconds must be"},
      {{"--screenshot", "a.png", "--at", "1000"}, 2, "--at must be a number from 0 to 900, not '1000'"},
      // Names: an empty one is a mistake, never the default.
      {{"--data-dir", "/tmp/x"}, kRuns, "/tmp/x"},
      {{"--data-dir", ""}, 2, "--data-dir must not be empty"},
      {{"--summary", "-"}, kRuns, "-"},
      {{"--summary", ""}, 2, "--summary must not be empty"},
      {{"--size", ""}, 2, "--size must not be empty"},
      {{"--log", ""}, 2, "--log must not be empty"},
      {{"--headless", "--scene", ""}, 2, "--scene must not be empty"},
      {{"--headless", "--scene", "SceneInGame", "--script", ""}, 2, "--script must not be empty"},
      {{"--screenshot", ""}, 2, "--screenshot must not be empty"},
      {{"--remote-config", ""}, 2, "--remote-config must not be empty"},
      {{"--record", ""}, 2, "--record must not be empty"},
      {{"--headless", "--replay", ""}, 2, "--replay must not be empty"},
      {{"--headless", "--first-frame-clock"}, 2, "--first-frame-clock needs the window; drop --headless"},
      {{"--leaderboard-server", "https://boards.example:8443"}, kRuns, "https://boards.example:8443"},
      {{"--leaderboard-server", "ftp://boards.example"}, 2, "--leaderboard-server: must be an http(s) address"},
      {{"--leaderboard-server", "http://a b"}, 2, "must be an http(s) address"},
      {{"--player-name", "Ana B"}, kRuns, "Ana B"},
      {{"--player-name", "A"}, 2, services::PlayerName::problem("A")},
      {{"--player-name", "Ana\tB"}, 2, services::PlayerName::problem("Ana\tB")},
  };
  for (const Case& c : cases) {
    // A label for failures, made of the first argument and the last one only, which is where most
    // refused values stand.
    const std::string args =
        std::string(c.args[0]) + (c.args.size() > 1 ? std::string(" '") + c.args.back() + "'" : "");
    const ParsedCommandLine parsed = parse(c.args);
    if (c.code == kRuns) {
      ASSERT_FALSE(parsed.exitCode) << args << ": " << parsed.output;
      // Only the first argument's value is compared, so an accepted row must begin with the option
      // it is about. That is why "--car" stands before the "--scene" it needs.
      EXPECT_EQ(valueOf(c.args[0], parsed.options), c.says) << args;
      continue;
    }
    // Stops the test here if the parse let the program run, because the next line dereferences the
    // exit code.
    ASSERT_TRUE(parsed.exitCode) << args;
    EXPECT_EQ(*parsed.exitCode, c.code) << args;
    EXPECT_NE(parsed.output.find(c.says), std::string::npos) << args << ": " << parsed.output;
    if (c.code == 2) {
      // One line of what is wrong, one of where to look.
      EXPECT_EQ(std::count(parsed.output.begin(), parsed.output.end(), '\n'), 2) << parsed.output;
      EXPECT_LT(parsed.output.size(), 200u) << parsed.output;
    }
  }
}

// The limits count 60 frames to the second, so 15 minutes are 15 * 60 * 60 = 54000 frames. With
// 100 frames and 1.0 second, the second ends first, at 60. A warning is due only when the request
// itself passes the cap: 900 seconds come to exactly 54000 and give none, and 60000 frames with 10
// seconds give none either, as the run ends at 600.
TEST(CommandLine, AHeadlessProgramRunsWhatWasAskedUpToFifteenMinutes) {
  struct Case {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::int64_t limit;
    bool warned;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 54000, false},
      {30, std::nullopt, 30, false},
      {std::nullopt, 0.5, 30, false},
      {std::nullopt, 900, 54000, false},
      {100, 1.0, 60, false},  // whichever ends first
      {60000, std::nullopt, 54000, true},
      {9223372036854775807, std::nullopt, 54000, true},
      {std::nullopt, 1e30, 54000, true},
      {60000, 10.0, 600, false},
      {100, 1e30, 100, false},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so a warning logged by an earlier row is not counted in a later one.
    testing_support::LogCapture log;
    LaunchOptions options;
    options.frames = c.frames;
    options.seconds = c.seconds;
    EXPECT_EQ(headlessFrameLimit(options), c.limit) << c.frames.value_or(-1) << " " << c.seconds.value_or(-1);
    EXPECT_EQ(log.countContaining("15 minutes of frame time at the most"), c.warned ? 1 : 0);
  }

  LaunchOptions window;
  // With neither limit set, no count of frames or seconds ends a window run.
  EXPECT_FALSE(windowRunOver(window, 1000000, 1e6));
  window.frames = 10;
  // With only a frame limit set, the 100 seconds gone by do not matter, and in the next line
  // neither do the 0 seconds.
  EXPECT_FALSE(windowRunOver(window, 9, 100));
  EXPECT_TRUE(windowRunOver(window, 10, 0));
  // Leaves the time limit alone in force, so the frame counts passed below cannot be what ends the
  // run.
  window.frames.reset();
  window.seconds = 0.5;
  double thirtyFrames = 0;
  for (int i = 0; i < 30; ++i) thirtyFrames += 1.0 / 60.0;  // a hair under 0.5
  // The summed time falls just short of 0.5, so a plain comparison would let the run go on for a
  // 31st frame. The check must forgive that rounding error and still not end the run a frame
  // early, at about 0.483 seconds.
  EXPECT_FALSE(windowRunOver(window, 29, thirtyFrames - 1.0 / 60.0));
  EXPECT_TRUE(windowRunOver(window, 30, thirtyFrames));
}

TEST(CommandLine, TheDataDirectoryMustBeOneTheGameCanKeepItsDataIn) {
  testing_support::TempDir dir;
  EXPECT_EQ(dataDirectoryProblem(dir.path()), "");
  // Neither "a" nor "b" exists yet, so the check has to make the parent as well; an empty answer
  // means there is no problem.
  const std::string fresh = dir.file("a/b");
  EXPECT_EQ(dataDirectoryProblem(fresh), "");
  EXPECT_TRUE(std::filesystem::is_directory(fresh));

  const std::string file = dir.file("progress.json");
  // The unnamed stream closes at the end of the statement, so the file is on disk before the check
  // looks at it.
  std::ofstream(file) << "{}";
  EXPECT_EQ(dataDirectoryProblem(file), "the data directory " + file + " is not a directory");
  // A directory cannot be made beneath a plain file, which brings out the other message, the one
  // for a failed creation.
  EXPECT_NE(dataDirectoryProblem(file + "/below").find("cannot make the data directory " + file + "/below"),
            std::string::npos);
}

TEST(Program, AHeadlessRunEndsAfterItsFramesAndLogsToTheFile) {
  testing_support::TempDir dir;
  LaunchOptions options;
  options.headless = true;
  // At 60 frames to the second this is the 30 frames that the summary must report below.
  options.seconds = 0.5;
  options.dataDir = dir.path();
  options.logFile = dir.file("run.log");
  options.summary = dir.file("summary.json");
  EXPECT_EQ(runProgram(options), 0);
  const auto log = engine::files::readWhole(options.logFile);
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("SKVL: Logger - Logger created"), std::string::npos);
  const auto summary = engine::files::readWhole(options.summary);
  ASSERT_TRUE(summary);
  EXPECT_NE(summary->find("\"frames\": 30"), std::string::npos) << *summary;
}

}  // namespace
