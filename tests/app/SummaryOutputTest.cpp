/*
 * Runs the program headless for five frames with its summary aimed at a named pipe, then checks
 * that the JSON came through and that the pipe is still a pipe.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Program.h"
#include "tests/support/TestRuntime.h"

namespace {

// `--summary /dev/null` as root once put a plain file in the device's place.
TEST(SummaryOutput, APipeOrDeviceIsWrittenToNotReplaced) {
  testing_support::TempDir dir;
  const std::string pipe = dir.file("summary.pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The read end must be open before the run: opening a pipe for writing normally waits for a
  // reader, and this same thread could not supply one later.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  LaunchOptions options;
  options.headless = true;
  options.dataDir = dir.file("data");
  options.frames = 5;
  options.summary = pipe;
  EXPECT_EQ(runProgram(options), 0);
  std::string text(1 << 16, '\0');
  const ssize_t got = ::read(reader, text.data(), text.size());
  ::close(reader);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_NE(text.find("\"stateHash\""), std::string::npos) << text;
  struct stat after {};
  ASSERT_EQ(::stat(pipe.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

}  // namespace
