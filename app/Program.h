#pragma once

#include "app/CommandLine.h"

// Exit codes of the program besides 0 (done), 1 (a broken installation) and 2 (a
// wrong command line or a file it names).
inline constexpr int kExitDataDirectoryInUse = 3;  // another program holds the data directory
inline constexpr int kExitNotSaved = 4;            // progress or settings did not reach the disk

// Builds the runtime and the game from the options, runs the frame loop and returns
// the exit code.
int runProgram(const LaunchOptions& options);
