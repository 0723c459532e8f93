/*
 * Checks the options that choose a run, and the exit codes of a program that cannot start it.
 * Option conflicts are caught while parsing; an unknown scene or a bad script is found by
 * runProgram. Both ways end in code 2, while a broken game data file ends in 1. The last test
 * swaps the default data directory, which outlives a single run, so it has to put the shipped one
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Program.h"
#include "app/cli/CommandLine.h"
#include "content/data/DataFile.h"
#include "tests/support/TestRuntime.h"

namespace {

ParsedCommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "skarvel");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(RunOptions, TheRunChoicesAreReadAndBadOnesExplained) {
  const auto full = parse({"--headless", "--scene", "SceneInGame", "--mode", "race", "--night", "--car", "12",
                           "--autopilot", "--summary", "-"});
  ASSERT_FALSE(full.exitCode) << full.output;
  EXPECT_EQ(full.options.scene, "SceneInGame");
  EXPECT_EQ(full.options.mode, "race");
  EXPECT_TRUE(full.options.night);
  EXPECT_EQ(full.options.car, 12);
  EXPECT_TRUE(full.options.autopilot);
  EXPECT_EQ(full.options.summary, "-");
  EXPECT_FALSE(parse({"--headless", "--scene", "SceneInGame"}).options.car);  // the stored car
  // Without --scene the window and a headless program alike run the launch.
  EXPECT_EQ(parse({}).options.scene, "");
  EXPECT_EQ(parse({"--headless"}).options.scene, "");
  EXPECT_TRUE(
      parse({"--headless", "--scene", "SceneInGame", "--autopilot", "--autopilot-revive"}).options.autopilotRevive);

  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  // The first two have a bad value: car 12 is accepted above, 14 is not. The others combine
  // options wrongly, by leaving out one that is needed or adding one that is excluded.
  const Case cases[] = {
      {{"--headless", "--scene", "SceneInGame", "--mode", "drag"}, "--mode"},
      {{"--headless", "--scene", "SceneInGame", "--car", "14"}, "--car"},
      {{"--headless", "--scene", "SceneInGame", "--autopilot", "--script", "a.txt"}, "excludes"},
      {{"--headless", "--autopilot"}, "--autopilot needs --scene"},
      {{"--headless", "--mode", "race"}, "--mode needs --scene"},
      {{"--night", "--mode", "twoway"}, "needs --scene"},
      {{"--scene", "SceneInGame", "--autopilot"}, "need --headless"},
      {{"--headless", "--scene", "SceneInGame", "--autopilot-revive"}, "--autopilot"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.args);
    ASSERT_TRUE(parsed.exitCode) << c.says;
    EXPECT_EQ(*parsed.exitCode, 2) << c.says;
    EXPECT_NE(parsed.output.find(c.says), std::string::npos) << parsed.output;
  }
}

TEST(RunOptions, AnUnknownSceneOrAnUnreadableScriptStopsTheProgram) {
  testing_support::TempDir dir;
  LaunchOptions options;
  options.headless = true;
  options.dataDir = dir.path();
  options.scene = "SceneOnTheMoon";
  EXPECT_EQ(runProgram(options), 2);

  // With a known scene, the script is the only thing left to stop the run.
  options.scene = "SceneInGame";
  options.script = dir.file("input.txt");
  // The first line is valid and the second names an unknown action: one bad line refuses the whole
  // script.
  std::ofstream(options.script) << "1 down accelerate\n2 jump\n";
  EXPECT_EQ(runProgram(options), 2);
  options.script = dir.file("missing.txt");
  EXPECT_EQ(runProgram(options), 2);
}

// Every game data file is checked as the program starts, before any scene needs it.
TEST(RunOptions, APlainStartStopsOnABrokenGameDataFileNamingIt) {
  namespace fs = std::filesystem;
  const std::string shipped = content::DataFile::defaultDirectory();
  // One round for each shipped file, walking the original directory while only copies are broken.
  for (const auto& entry : fs::directory_iterator(shipped)) {
    testing_support::TempDir game, data;
    for (const auto& file : fs::directory_iterator(shipped)) fs::copy(file.path(), game.path());
    const std::string broken = game.file(entry.path().filename().string());
    // Opening with trunc empties the copy first, so the file still exists and parses as an object
    // but holds none of its contents.
    std::ofstream(broken, std::ios::trunc) << "{}";
    content::DataFile::setDefaultDirectory(game.path());
    LaunchOptions options;
    options.headless = true;
    options.dataDir = data.path();
    options.frames = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(options), 1) << broken;
    // The message must give the broken copy's full path followed by a colon, not just report a
    // failure.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(broken + ": "), std::string::npos) << broken;
  }
  content::DataFile::setDefaultDirectory(shipped);
}

}  // namespace
