/*
 * Runs the whole program headless inside a test directory and reads back the files it leaves
 * there.
 */
#include "tests/support/HeadlessProgram.h"

#include <fstream>

#include "app/Program.h"
#include "engine/platform/Files.h"

namespace testing_support {

LaunchOptions headlessOn(const TempDir& dir, LaunchOptions options, const std::string& script) {
  options.headless = true;
  options.dataDir = dir.path();
  options.summary = dir.file("summary.json");
  if (!script.empty()) {
    options.script = dir.file("input.txt");
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the program starts.
    std::ofstream(options.script) << script;
  }
  return options;
}

ProgramOutcome runHeadlessProgram(const TempDir& dir, LaunchOptions options, const std::string& script) {
  options = headlessOn(dir, std::move(options), script);
  ProgramOutcome outcome;
  outcome.code = runProgram(options);
  // A missing file becomes JSON null instead of a parse error.
  outcome.summary = nlohmann::json::parse(engine::files::readWhole(options.summary).value_or("null"));
  outcome.progress = nlohmann::json::parse(engine::files::readWhole(dir.file("progress.json")).value_or("null"));
  return outcome;
}

}  // namespace testing_support
