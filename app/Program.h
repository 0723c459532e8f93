#pragma once

#include "app/CommandLine.h"

// Builds the runtime and the game from the options, runs the frame loop and returns
// the exit code.
int runProgram(const LaunchOptions& options);
