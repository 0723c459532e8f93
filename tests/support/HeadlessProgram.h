#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/cli/CommandLine.h"
#include "tests/support/TestRuntime.h"

namespace testing_support {

struct ProgramOutcome {
  int code = -1;
  nlohmann::json summary;
  nlohmann::json progress;  // the progress file at exit
};

// `options` for a headless program on `dir`: its data there, its summary in
// "summary.json", and `script`, when given, written to "input.txt" for it to walk.
LaunchOptions headlessOn(const TempDir& dir, LaunchOptions options, const std::string& script = {});

// A whole headless program on `dir` (walking `script` when given), into its summary.
ProgramOutcome runHeadlessProgram(const TempDir& dir, LaunchOptions options, const std::string& script = {});

}  // namespace testing_support
