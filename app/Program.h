#pragma once

#include <functional>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}
class InputRecorder;

// What runs a window run's frames; the desktop window unless a test stands in for it.
using WindowLoop = std::function<int(engine::Runtime& runtime, InputRecorder* recorder)>;

// Builds the runtime and the game from the options, runs the frame loop and returns
// the exit code.
int runProgram(const LaunchOptions& options, const WindowLoop& window = {});
