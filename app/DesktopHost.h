#pragma once

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

// Opens the game window on the runtime's world and runs the frame loop until the
// window closes or the game quits; with a screenshot asked for, runs fixed 1/60 s
// frames, writes the frame at that time and stops. Returns the exit code.
int runDesktop(engine::Runtime& runtime, const LaunchOptions& options);
