/*
 * Checks two protections of a data directory: a lock that admits one holder at a time, and the
 * refusal to write over a damaged settings file that could not be moved aside. The locks are taken
 * within one process, so a second object there has to be turned away just as another program would
 * be.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

using engine::DirectoryLock;
using testing_support::TempDir;

namespace {

std::string textOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DirectoryLock, OneHolderAtATimeUntilItLetsGo) {
  TempDir dir;
  {
    const DirectoryLock first(dir.path());
    EXPECT_EQ(first.outcome(), DirectoryLock::Outcome::Held);
    EXPECT_TRUE(first.problem().empty());
    const DirectoryLock second(dir.path());
    EXPECT_EQ(second.outcome(), DirectoryLock::Outcome::InUse);
    EXPECT_NE(second.problem().find(dir.path()), std::string::npos);
  }
  EXPECT_EQ(DirectoryLock(dir.path()).outcome(), DirectoryLock::Outcome::Held);
  EXPECT_EQ(DirectoryLock(dir.file("missing")).outcome(), DirectoryLock::Outcome::Unavailable);
  // The lock needs no file of its own in the player's directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

TEST(PreferencesSaving, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  // A directory so deep that any name for the file aside is longer than the system
  // allows, while the file itself and the writer's temporary still fit.
  TempDir base;
  std::string dir = base.path();
  // Linux allows 4096 bytes for a path with its closing null. 4062 and "/preferences.json" make
  // 4079, and ".damaged-" brings that to 4088, so little is left for the rest of the name.
  constexpr std::size_t kDepth = 4062;
  while (dir.size() < kDepth) {
    // The last part is cut to land on the exact depth: at 4000 characters it is min(200, 61) = 61,
    // and the slash makes 4062.
    const std::size_t length = std::min<std::size_t>(200, kDepth - dir.size() - 1);
    dir.append("/").append(length, 'd');
  }
  ASSERT_EQ(dir.size(), kDepth);
  ASSERT_TRUE(std::filesystem::create_directories(dir));
  const std::string file = dir + "/" + engine::Preferences::kFileName;
  std::ofstream(file) << "{\"values\": {\"Sound\": {\"int\": 0}, \"torn";

  testing_support::LogCapture log;
  engine::Runtime::Options options;
  options.dataDir = dir;
  engine::Runtime runtime(options);
  EXPECT_EQ(log.countContaining("it could not be kept aside, so settings are not saved over it"), 1);
  runtime.preferences().setInt("Music", 0);
  for (int i = 0; i < 3; ++i) runtime.frame(1.0 / 60.0);
  EXPECT_TRUE(runtime.preferences().saveFailed());
  EXPECT_EQ(log.countContaining("Preferences are not saved: " + file), 1);  // once, not every frame
  EXPECT_FALSE(runtime.finish());
  EXPECT_EQ(textOf(file), "{\"values\": {\"Sound\": {\"int\": 0}, \"torn");
  // One entry: the failed saves left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

}  // namespace
