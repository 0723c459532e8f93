#include <iostream>

#include "app/CommandLine.h"
#include "app/GameDataDirectory.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = parseCommandLine(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
    return *parsed.exitCode;
  }
  if (!useGameDataDirectory(parsed.options.gameData)) return 2;
  return runProgram(parsed.options);
}
