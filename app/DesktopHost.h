#pragma once

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}
namespace services {
class LocalLeaderboardService;
class SimulatedAdNetwork;
}  // namespace services
class InputRecorder;

// Opens the game window on the runtime's world and runs the frame loop until the
// window closes or the game quits; with a screenshot asked for, runs fixed 1/60 s
// frames, writes the frame at that time and stops. The full-screen ads of `ads`, when
// given, are shown over the game and closed by the player, and so are the boards of
// `leaderboards` when the game opens them; `recorder`, when given, records every
// frame. Returns the exit code.
int runDesktop(engine::Runtime& runtime, const LaunchOptions& options, services::SimulatedAdNetwork* ads = nullptr,
               InputRecorder* recorder = nullptr, services::LocalLeaderboardService* leaderboards = nullptr);
