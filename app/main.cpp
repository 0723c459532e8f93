#include <iostream>

#include "app/CommandLine.h"
#include "app/DataDirectoryCheck.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = parseCommandLine(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
    return *parsed.exitCode;
  }
  if (!parsed.options.dataDir.empty()) {
    if (const std::string problem = dataDirectoryProblem(parsed.options.dataDir); !problem.empty()) {
      std::cerr << "skarvel: " << problem << "\n";
      return 2;
    }
  }
  return runProgram(parsed.options);
}
