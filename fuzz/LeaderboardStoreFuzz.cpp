// Feeds arbitrary files to the leaderboard store as its database: a file is used, or
// set aside for a fresh one, never a crash; with nobody else on the file a score is
// never kept waiting, and one stored is read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzSupport.h"
#include "services/LeaderboardStore.h"
#include "tests/support/TestRuntime.h"

namespace {
testing_support::TempDir* directory = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  directory = new testing_support::TempDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using services::LeaderboardStore;
  const std::string& dir = directory->path();
  fuzz_support::empty(dir);
  const std::string path = engine::files::join(dir, LeaderboardStore::kFileName);
  fuzz_support::writeFile(path, fuzz_support::textOf(data, size));
  LeaderboardStore store(path, 3, 0);
  const LeaderboardStore::Added added = store.add("fuzz", 42);
  if (added == LeaderboardStore::Added::Busy) __builtin_trap();
  // Another program's triggers may refuse or move rows: only a plain store is checked.
  if (added == LeaderboardStore::Added::Stored && store.tops(3).count("fuzz") == 0) __builtin_trap();
  return 0;
}
