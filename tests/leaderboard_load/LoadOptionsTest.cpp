/*
 * Feeds command lines to parseLoadOptions and checks the exit code: 2 for a refused line, -1 for
 * one that may go on to run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "services/leaderboard_load/LoadOptions.h"
#include "tests/support/TestRuntime.h"

namespace {

services::ParsedLoadOptions parse(std::vector<std::string> words) {
  // The parser gets a program name in front, as a real argv has.
  words.insert(words.begin(), "skarvel-leaderboard-load");
  std::vector<const char*> argv;
  // The pointers stay good because `words` is not changed again before the parser has run.
  for (const std::string& word : words) argv.push_back(word.c_str());
  return services::parseLoadOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(LoadOptions, RefusesOtherHostsAndCountsOverTheirCaps) {
  testing_support::TempDir dir;
  const std::string replay = dir.file("run.replay");
  // The file exists, so a line that names it is not refused merely because it is missing.
  std::ofstream(replay) << "game";
  const std::string server = "http://127.0.0.1:80";
  // The numbers belong to the parser's caps: raising a cap far enough lets its line through and
  // fails the test.
  const std::vector<std::vector<std::string>> refused = {
      {"--server", "http://192.168.1.2:80", "--mode", "reads"},
      {"--mode", "reads"},
      {"--server", server, "--mode", "reads", "--requests", "1000001"},
      {"--server", server, "--mode", "reads", "--requests", "0"},
      {"--server", server, "--mode", "reads", "--seconds", "3601"},
      {"--server", server, "--mode", "reads", "--clients", "257"},
      {"--server", server, "--mode", "reads", "--limit", "101"},
      {"--server", server, "--mode", "reads", "--recording", replay, "--claim", replay},
      {"--server", server},  // nothing to submit
      {"--server", server, "--recording", replay},
      {"--server", server, "--recording", replay, "--claim", replay, "--players", "100001"},
      {"--server", server, "--recording", replay, "--claim", replay, "--name-prefix", "ten-chars!"},
  };
  for (const std::vector<std::string>& words : refused) {
    const services::ParsedLoadOptions parsed = parse(words);
    EXPECT_EQ(parsed.exitCode, 2) << ::testing::PrintToString(words);
  }
  const services::ParsedLoadOptions parsed =
      parse({"--server", "http://localhost:9000", "--mode", "mixed", "--recording", replay, "--claim", replay});
  EXPECT_EQ(parsed.exitCode, -1) << parsed.output;
  // The name localhost comes back as the numeric loopback address, with its port kept.
  EXPECT_EQ(parsed.options.server.base(), "http://127.0.0.1:9000");
}

}  // namespace
