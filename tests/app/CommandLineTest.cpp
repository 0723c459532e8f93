/*
 * Checks command-line parsing and a short headless run. An empty exitCode means the program should
 * go on with the parsed options; a set one means it ends there with output as its message, 0 for
 * --help and --version and 2 for a bad option.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/platform/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

ParsedCommandLine parse(std::vector<const char*> args) {
  // The parser takes argv's layout, with the program's name first.
  args.insert(args.begin(), "skarvel");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsAreReadAndBadOnesExplained) {
  const auto full = parse({"--headless", "--frames", "30", "--data-dir", "/tmp/x", "--seed", "9", "--log", "l.txt", "--offline"});
  ASSERT_FALSE(full.exitCode);
  EXPECT_TRUE(full.options.headless);
  EXPECT_EQ(full.options.frames, 30);
  // Only --frames was given, so the other way to bound a run stays unset.
  EXPECT_FALSE(full.options.seconds);
  EXPECT_EQ(full.options.dataDir, "/tmp/x");
  EXPECT_EQ(full.options.seed, 9u);
  EXPECT_EQ(full.options.logFile, "l.txt");
  EXPECT_TRUE(full.options.offline);

  struct Case {
    std::vector<const char*> args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {{"--help"}, 0, "--headless"},
      {{"--version"}, 0, "skarvel 0."},
      {{"--frames", "-3"}, 2, "--frames"},
      {{"--seconds", "soon"}, 2, "--seconds"},
      {{"--wings"}, 2, "--wings"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    // An ASSERT, because the next line dereferences exitCode.
    ASSERT_TRUE(parsed.exitCode) << c.args[0];
    EXPECT_EQ(*parsed.exitCode, c.code) << c.args[0];
    // The text need only appear somewhere in the output, so the wording around it can change.
    EXPECT_NE(parsed.output.find(c.says), std::string::npos) << parsed.output;
  }
}

TEST(Program, AHeadlessRunEndsAfterItsFramesAndLogsToTheFile) {
  testing_support::TempDir dir;
  LaunchOptions options;
  options.headless = true;
  options.seconds = 0.5;
  options.dataDir = dir.path();
  options.logFile = dir.file("run.log");
  EXPECT_EQ(runProgram(options), 0);
  const auto log = engine::files::readWhole(options.logFile);
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("SKVL: Logger - Logger created"), std::string::npos);
}

}  // namespace
