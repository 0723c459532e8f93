/*
 * Parses the command line, settles the game data and then the data directory, and lets runProgram
 * give the exit code; a directory that fails its check ends the process with 2 first.
 */
#include <iostream>

#include "app/Program.h"
#include "app/cli/CommandLine.h"
#include "app/cli/DataDirectoryCheck.h"
#include "app/cli/GameDataDirectory.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = parseCommandLine(argc, argv);
  // A set exit code ends the run even when it is 0.
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
    return *parsed.exitCode;
  }
  if (!useGameDataDirectory(parsed.options.gameData)) return 2;
  const std::string dataDir = engine::Application::resolveDataDirectory(parsed.options.dataDir);
  if (const std::string problem = dataDirectoryProblem(dataDir); !problem.empty()) {
    std::cerr << "skarvel: " << problem << "\n";
    return 2;
  }
  return runProgram(parsed.options);
}
