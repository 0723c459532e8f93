#pragma once

#include "app/cli/CommandLine.h"

namespace engine {
class Runtime;
}
namespace services {
class IOnlineBoards;
class LocalLeaderboardService;
class SimulatedAdNetwork;
}  // namespace services
class InputRecorder;

// Opens the game window on the runtime's world and runs its frames (a WindowSession)
// until the window closes, the game quits or the screenshot is written. Returns the
// exit code. `onlineBoards` null: the local boards only.
int runDesktop(engine::Runtime& runtime, const LaunchOptions& options, services::SimulatedAdNetwork* ads = nullptr,
               InputRecorder* recorder = nullptr, services::LocalLeaderboardService* leaderboards = nullptr,
               services::IOnlineBoards* onlineBoards = nullptr);
