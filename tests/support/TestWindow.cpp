/*
 * Opens a window session for a test and runs its first frames, or queues SDL events for it; the
 * allocation guard lives until openTestWindow() returns, so it spans those frames too.
 */
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include "tests/support/SystemLibraryAllocations.h"

namespace testing_support {

std::unique_ptr<WindowSession> openTestWindow(engine::Runtime& runtime, const LaunchOptions& window, int frames,
                                              int* exitCode, InputRecorder* recorder,
                                              services::IOnlineBoards* onlineBoards) {
  // The GL driver's allocations from its start and its first draws.
  const SystemLibraryAllocations glDriver;
  std::unique_ptr<WindowSession> session =
      WindowSession::open(runtime, window, nullptr, recorder, nullptr, exitCode, onlineBoards);
  for (int frame = 0; session && frame < frames; ++frame) session->frame();
  return session;
}

// ASSERT_EQ needs a void function and leaves only this one: the calling test runs on after a
// failure.
void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

}  // namespace testing_support
