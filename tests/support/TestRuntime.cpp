/*
 * Gives each test its own temporary directory and an offline, headless runtime on it.
 */
#include "tests/support/TestRuntime.h"

#include <stdlib.h>

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp writes the final name over the X's, so it needs a modifiable buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  path_ = made ? made : pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code code;
  std::filesystem::remove_all(path_, code);
}

namespace {
engine::Runtime::Options optionsFor(const std::string& dir, std::uint64_t seed) {
  engine::Runtime::Options options;
  options.dataDir = dir;
  options.seed = seed;
  options.headless = true;
  options.offline = true;
  return options;
}
}  // namespace

TestRuntime::TestRuntime(std::uint64_t seed) : runtime_(optionsFor(dir_.path(), seed)) {}

void TestRuntime::frames(int count, double seconds) {
  for (int i = 0; i < count; ++i) runtime_.frame(seconds);
}

}  // namespace testing_support
