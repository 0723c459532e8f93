// Feeds arbitrary command lines (one argument a line) to the option parser: it must
// never crash or throw, and whatever it accepts must be something the program can
// run with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/RunLimit.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first word stands in for the program name, as in a real argv; the input supplies only what
  // follows, up to 63 arguments.
  std::vector<std::string> words{"skarvel"};
  std::istringstream lines(fuzz_support::textOf(data, size));
  for (std::string line; std::getline(lines, line) && words.size() < 64;) words.push_back(line);
  // These pointers refer into the strings of words, so they are collected only once that vector
  // has stopped growing.
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  const ParsedCommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (parsed.exitCode) {
    // A set exit code means the program should end at once: 0 or 2 are the only values accepted,
    // and 2 must come with a message starting with the program's name.
    if (*parsed.exitCode != 0 && *parsed.exitCode != 2) __builtin_trap();
    if (*parsed.exitCode == 2 && parsed.output.rfind("skarvel: ", 0) != 0) __builtin_trap();
    return 0;
  }
  const LaunchOptions& o = parsed.options;
  if (o.frames && *o.frames < 0) __builtin_trap();
  // The finite test is needed beside the range test because infinity would pass a check for zero
  // or more.
  if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0)) __builtin_trap();
  if (o.car && (*o.car < 0 || *o.car > 13)) __builtin_trap();
  if (!std::isfinite(o.screenshotAt) || o.screenshotAt < 0 || o.screenshotAt > kLongestUnattendedSeconds) {
    __builtin_trap();
  }
  if (o.size && (o.size->first < 160 || o.size->second < 120)) __builtin_trap();
  if (o.headless) {
    const std::int64_t frames = headlessFrameLimit(o);
    // The frame limit must stay within the longest unattended run counted at 60 frames a second.
    if (frames < 0 || frames > static_cast<std::int64_t>(kLongestUnattendedSeconds * 60)) __builtin_trap();
  }
  return 0;
}
