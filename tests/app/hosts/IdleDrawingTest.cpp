#include <gtest/gtest.h>

#include <string>

#include "app/hosts/IdleDrawing.h"

namespace {

// Frames 1/64 s apart (a heartbeat is 16 of them), one letter each: m a moving game,
// s a still one, k a still one the player's key reached, c a still one whose screens
// changed what they show. The frames drawn: # drawn, . not.
std::string drawn(const std::string& frames) {
  IdleDrawing idle;
  std::string out;
  std::uint64_t shown = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const char frame = frames[i];
    if (frame == 'k') idle.wake();
    if (frame == 'c') ++shown;
    out += idle.draw(frame != 'm', shown, static_cast<double>(i) / 64) ? '#' : '.';
  }
  return out;
}

TEST(IdleDrawing, AStillGameIsDrawnOnChangesAndAtTheHeartbeatAMovingOneEveryFrame) {
  struct Case {
    const char* what;
    const char* frames;
    const char* expected;
  };
  const Case cases[] = {
      {"a moving game: every frame", "mmmmmmmm", "########"},
      {"a game that stops: its first still frames, then a frame a heartbeat", "mssssssssssssssssssssssssssssssssssss",
       "#####...............#...............#"},
      {"a key: drawn at once, and the frames it leads to", "sssssssssssssssksssss", "####...........####.."},
      {"the screens change by themselves", "sssssssssscsssss", "####......####.."},
      {"the game moves again: every frame at once", "ssssssssssmmm", "####......###"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(drawn(c.frames), c.expected);
  }
}

}  // namespace
