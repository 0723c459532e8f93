#pragma once

#include <functional>

#include "app/cli/CommandLine.h"

namespace engine {
class Runtime;
}
class InputRecorder;

// Exit codes of the program besides 0 (done), 1 (a broken installation) and 2 (a
// wrong command line or a file it names).
inline constexpr int kExitDataDirectoryInUse = 3;  // another program holds the data directory
inline constexpr int kExitNotSaved = 4;            // progress or settings did not reach the disk
inline constexpr int kExitScriptWaitRanOut = 5;    // an input script waited in vain for a scene or a control

// What runs a window run's frames; the desktop window unless a test stands in for it.
using WindowLoop = std::function<int(engine::Runtime& runtime, InputRecorder* recorder)>;

// Builds the runtime and the game from the options, runs the frame loop and returns
// the exit code.
int runProgram(const LaunchOptions& options, const WindowLoop& window = {});
