/*
 * Checks that the program refuses to write an output over its own data, its game files, its replay
 * input or another output. The fixture lays out three folders joined by links, and its clash()
 * builds a guard from a set of options and asks it about those same options; an empty answer means
 * the outputs are allowed. The last test goes through runProgram instead, to show that the refusal
 * comes before a file is harmed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Program.h"
#include "app/cli/OutputGuard.h"
#include "engine/platform/Files.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Replaces what the file held, and closes it before returning, so the next step sees the whole
// text.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A data directory, a game data folder and an outside folder, with a link or two.
class OutputGuardTest : public ::testing::Test {
 protected:
  // The folders come first, as the files and links are put inside them, and progress.json must
  // exist before a hard link to it can be made.
  OutputGuardTest() {
    fs::create_directories(data());
    fs::create_directories(game());
    fs::create_directories(outside());
    write(data() + "/progress.json", "{}");
    write(data() + "/progress.json.damaged-20270101-000000", "{}");
    write(game() + "/game.json", "{}");
    write(outside() + "/run.replay", "x");
    fs::create_symlink(data() + "/progress.json", outside() + "/to-progress");
    fs::create_symlink(data() + "/preferences.json", outside() + "/to-missing-settings");  // not there yet
    fs::create_symlink(data(), outside() + "/data-link");
    // A hard link is a second name for the same file, so resolving its path does not lead back to
    // the data folder; only comparing the files themselves shows the match.
    fs::create_hard_link(data() + "/progress.json", outside() + "/hard-progress");
  }
  std::string data() const { return dir_.file("data"); }
  std::string game() const { return dir_.file("game"); }
  std::string outside() const { return dir_.file("out"); }
  std::string clash(LaunchOptions options) const {
    return OutputGuard::of(options, data(), "progress.json", game()).clash(options);
  }

  TempDir dir_;
};

// The links, the dotted paths and the "-wal" and ".backup" names make sure that the guard looks
// beyond the spelling of a path and beyond the main files.
TEST_F(OutputGuardTest, AnOutputOverTheGamesOwnFilesOrItsInputsIsRefusedNamingWhichFile) {
  struct Case {
    // A pointer to a member, so that one loop can set a different output option for each row.
    std::string LaunchOptions::*option;
    std::string path;
    std::string named;  // in the message; empty: allowed
  };
  const Case cases[] = {
      {&LaunchOptions::record, "DATA/progress.json", "the progress file progress.json"},
      {&LaunchOptions::summary, "DATA/../data/./progress.json", "the progress file progress.json"},
      {&LaunchOptions::logFile, "OUT/to-progress", "the progress file progress.json"},
      {&LaunchOptions::logFile, "OUT/hard-progress", "the progress file progress.json"},
      {&LaunchOptions::summary, "OUT/to-missing-settings", "the settings preferences.json"},
      {&LaunchOptions::summary, "OUT/data-link/progress.json.backup",
       "progress.json.backup (kept with the progress file"},
      {&LaunchOptions::summary, "DATA/progress.json.damaged-20270101-000000",
       "progress.json.damaged-20270101-000000 (kept with the progress file"},
      {&LaunchOptions::record, "DATA/leaderboards.sqlite-wal",
       "leaderboards.sqlite-wal (kept with the leaderboard database"},
      {&LaunchOptions::logFile, "DATA/leaderboards.sqlite", "the leaderboard database leaderboards.sqlite"},
      {&LaunchOptions::summary, "DATA/leaderboard_token", "the online boards' token leaderboard_token"},
      {&LaunchOptions::logFile, "DATA/ads_cache.json", "the ads cache"},
      {&LaunchOptions::logFile, "DATA/remote_config_cache.json", "the remote-configuration cache"},
      {&LaunchOptions::screenshot, "DATA/bindings.txt", "the key bindings"},
      {&LaunchOptions::summary, "GAME/game.json", "the game data file game.json"},
      {&LaunchOptions::logFile, "OUT/run.replay", "the recording that --replay plays"},
      {&LaunchOptions::summary, "DATA/run.json", ""},
      {&LaunchOptions::logFile, "OUT/skarvel.log", ""},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    // Only a leading capital word is swapped for its folder. The small "data" inside
    // "DATA/../data/" stays, being the folder's real name.
    for (const auto& [word, folder] : {std::pair{"DATA", data()}, {"GAME", game()}, {"OUT", outside()}}) {
      if (path.rfind(word, 0) == 0) path.replace(0, std::string(word).size(), folder);
    }
    LaunchOptions options;
    // Set for every row, so the allowed rows also show that having a replay does not by itself
    // cause a refusal.
    options.replay = outside() + "/run.replay";
    options.*c.option = path;
    const std::string message = clash(options);
    if (c.named.empty()) {
      EXPECT_EQ(message, "") << c.path;
    } else {
      EXPECT_NE(message.find(path + " would write over " + c.named), std::string::npos) << c.path << ": " << message;
    }
  }
}

TEST_F(OutputGuardTest, TwoOutputsOnOneFileAreRefusedAndStandardOutputIsNoFile) {
  LaunchOptions options;
  options.summary = outside() + "/run.json";
  // Spelled differently from the summary's path, but "out/../out" leads to the same file, which
  // does not exist yet.
  options.logFile = outside() + "/../out/run.json";
  EXPECT_EQ(clash(options), "--log " + options.logFile + " is the file of --summary too; give each its own file");
  // A summary of "-" goes to standard output, and with the log cleared there is no file left to
  // clash.
  options.summary.assign(1, '-');
  options.logFile.clear();
  EXPECT_EQ(clash(options), "");
}

TEST_F(OutputGuardTest, TheProgramRefusesBeforeAnythingIsOpenedAndTheProgressStaysWhole) {
  const std::string progress = R"({"kept": true})";
  // Differs from the "{}" the fixture wrote, so the comparison below shows that this very text
  // survived.
  write(data() + "/progress.json", progress);
  for (std::string LaunchOptions::*option :
       {&LaunchOptions::summary, &LaunchOptions::logFile, &LaunchOptions::record}) {
    LaunchOptions options;
    options.headless = option != &LaunchOptions::record;  // a recording is of a window run
    options.dataDir = data();
    options.frames = 5;
    // The link leads to progress.json, so merely opening this output for writing in the usual way
    // would empty the progress file.
    options.*option = outside() + "/to-progress";
    // The callback returns 0, so the 2 must come from runProgram itself.
    EXPECT_EQ(runProgram(options, [](engine::Runtime&, InputRecorder*) { return 0; }), 2);
    EXPECT_EQ(engine::files::readWhole(data() + "/progress.json"), progress);
  }
}

}  // namespace
