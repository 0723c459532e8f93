#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "tests/support/TestRuntime.h"

namespace testing_support {

struct ProgramOutcome {
  int code = -1;
  nlohmann::json summary;
  nlohmann::json progress;  // the progress file at exit
};

// A whole headless program on `dir` (walking `script` when given), into its summary.
ProgramOutcome runHeadlessProgram(const TempDir& dir, LaunchOptions options, const std::string& script = {});

}  // namespace testing_support
