#pragma once

#include <SDL.h>

#include <memory>

#include "app/hosts/WindowSession.h"

namespace testing_support {

// A test's window over `runtime`, as `window` says (the session reads it while it lives):
// opened with the GL driver's own allocations set aside, its first `frames` frames run;
// none, with `exitCode`, when no window can be had.
std::unique_ptr<WindowSession> openTestWindow(engine::Runtime& runtime, const LaunchOptions& window, int frames,
                                              int* exitCode, InputRecorder* recorder = nullptr,
                                              services::IOnlineBoards* onlineBoards = nullptr);

// Queues `event` for the window's next frame; fails the test when SDL does not take it.
void pushEvent(SDL_Event event);

}  // namespace testing_support
