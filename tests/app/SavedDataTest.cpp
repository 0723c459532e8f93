#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Program.h"
#include "app/hosts/SaveProblemNotice.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/Preferences.h"
#include "game/market/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace {

LaunchOptions headlessOn(const std::string& dataDir) {
  LaunchOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  options.frames = 30;  // long enough for the launch to bring the ads framework up
  return options;
}

// No file may grow past a few bytes while it lives, as on a full disk.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &original_);
    rlimit tiny = original_;
    tiny.rlim_cur = 64;
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &original_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit original_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(SavedData, ASecondProgramOnTheSameDataDirectoryStopsBeforeTouchingIt) {
  testing_support::TempDir dir;
  const engine::DirectoryLock first(dir.path());  // as a program running on it holds it
  ASSERT_EQ(first.outcome(), engine::DirectoryLock::Outcome::Held);
  testing::internal::CaptureStderr();
  EXPECT_EQ(runProgram(headlessOn(dir.path())), kExitDataDirectoryInUse);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("skarvel: the data directory is in use: " + dir.path()), std::string::npos) << said;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);

  // Another directory is free, and so is this one once its program has ended.
  testing_support::TempDir other;
  EXPECT_EQ(runProgram(headlessOn(other.path())), 0);
  EXPECT_EQ(engine::DirectoryLock(other.path()).outcome(), engine::DirectoryLock::Outcome::Held);
}

TEST(SavedData, AProgramWhoseSavesFailedEndsWithItsOwnExitCode) {
  testing_support::TempDir dir;
  // A damaged progress file of this game: what can be read of it is saved at once.
  std::ofstream(dir.file("progress.json")) << R"({"Key": "skarvel-progress-1", "Reward Date": "never"})";
  testing_support::LogCapture log;  // in memory: standard error cannot be captured into a full disk
  int code = 0;
  {
    const FullDisk full;
    code = runProgram(headlessOn(dir.path()));
  }
  EXPECT_EQ(code, kExitNotSaved);
  EXPECT_EQ(log.countContaining("Store: the progress could not be saved"), 1);
  EXPECT_EQ(log.countContaining("Preferences could not be saved"), 1);

  // With room on the disk again the same program saves both and ends well.
  EXPECT_EQ(runProgram(headlessOn(dir.path())), 0);
  // The start-up's settings are the ads framework's, in a file of their own.
  EXPECT_TRUE(std::filesystem::exists(dir.file("ads_cache.json")));
}

TEST(SavedData, ThePlayerIsToldWhileProgressOrSettingsAreNotSaved) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("blocker")) << "a file where a directory should be";
  engine::Runtime::Options options;
  options.dataDir = dir.file("blocker") + "/skarvel";
  engine::Runtime runtime(options);
  EXPECT_EQ(saveProblemNotice(runtime), "");

  runtime.preferences().setInt("Music", 0);
  runtime.frame(1.0 / 60.0);
  EXPECT_EQ(saveProblemNotice(runtime), "Your settings could not be saved: is the disk full or read-only?");

  auto& store = runtime.world().createObject("Store").addComponent<Market::Store>();
  store.m_filePath = "progress.json";
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(saveProblemNotice(runtime), "Your progress could not be saved: is the disk full or read-only?");
}

}  // namespace
