// Feeds arbitrary preferences files to the preferences store: a file is either read or
// set aside, never a crash; and a file the store wrote itself is always read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"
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
  const std::string& dir = directory->path();
  fuzz_support::empty(dir);
  fuzz_support::writeFile(engine::files::join(dir, engine::Preferences::kFileName), fuzz_support::textOf(data, size));

  std::string probe;
  {
    engine::Preferences read(dir);
    // Whatever was read goes back to disk with one more value.
    probe = read.getString("fuzz_probe") + "!";
    read.setString("fuzz_probe", probe);
    if (!read.flush()) __builtin_trap();
  }
  const std::size_t before = fuzz_support::entries(dir);
  engine::Preferences again(dir);
  if (again.getString("fuzz_probe") != probe) __builtin_trap();
  if (fuzz_support::entries(dir) != before) __builtin_trap();  // nothing set aside
  return 0;
}
