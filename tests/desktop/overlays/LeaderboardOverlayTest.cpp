/*
 * Checks the overlay that lists the leaderboards over the game. It reads its boards and notes from
 * a Source, takes presses while that Source says it is showing, and calls close on it for the ones
 * that dismiss it. The tests feed it events, then look at the quads it builds for several window
 * shapes, and last at the pixels drawn in a real GL window.
 */
#include <gtest/gtest.h>

#include "desktop/overlays/LeaderboardOverlay.h"
#include "desktop/render/FontAtlas.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"

namespace {

using desktop::LeaderboardOverlay;

class FakeBoards : public LeaderboardOverlay::Source {
 public:
  bool showing() const override { return shown; }
  std::vector<LeaderboardOverlay::Board> boards() const override { return list; }
  std::vector<std::string> notes() const override { return lines; }
  // Counts every call, so a test that expects 1 also fails if one event closes the boards twice.
  void close() override {
    shown = false;
    ++closed;
  }
  bool shown = true;
  int closed = 0;
  std::vector<LeaderboardOverlay::Board> list;
  std::vector<std::string> lines;
};

// Ranks follow from the rows already there: the first value becomes "1.", the second "2.". Names
// stay empty, and the values are taken by copy so that each can be moved into its row.
LeaderboardOverlay::Board board(const char* caption, std::vector<std::string> values) {
  LeaderboardOverlay::Board shown{caption, {}, {}};
  for (std::string& value : values)
    shown.rows.push_back({std::to_string(shown.rows.size() + 1) + ".", "", std::move(value)});
  return shown;
}

// SDL_Event is a union, so it is zeroed first and the fields a test does not set have a known
// value.
SDL_Event event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event key(SDL_Keycode code, bool down = true) {
  SDL_Event e = event(down ? SDL_KEYDOWN : SDL_KEYUP);
  e.key.keysym.sym = code;
  return e;
}

SDL_Event pad(SDL_GameControllerButton button) {
  SDL_Event e = event(SDL_CONTROLLERBUTTONDOWN);
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// Taken and closes are separate answers. A driving key is kept from the game but leaves the boards
// up, while a released key and F11 are passed on.
TEST(LeaderboardOverlay, TheBackKeyThePressKeyOrAClickClosesItAndNoPressReachesTheGame) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool taken;
    bool closes;
  };
  // The click has no position worth setting: handle gets no window size, and a left click closes
  // the boards wherever it lands.
  SDL_Event click = event(SDL_MOUSEBUTTONDOWN);
  click.button.button = SDL_BUTTON_LEFT;
  const Case cases[] = {
      {"Escape", key(SDLK_ESCAPE), true, true},
      {"Backspace", key(SDLK_BACKSPACE), true, true},
      {"the pad's B", pad(SDL_CONTROLLER_BUTTON_B), true, true},
      {"a click", click, true, true},
      {"a finger", event(SDL_FINGERDOWN), true, true},
      {"a driving key", key(SDLK_UP), true, false},
      {"Enter", key(SDLK_RETURN), true, true},
      {"the pad's A", pad(SDL_CONTROLLER_BUTTON_A), true, true},
      {"the horn's key", key(SDLK_h), true, false},
      {"a key let go", key(SDLK_UP, false), false, false},
      {"F11, the window's", key(SDLK_F11), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New boards for each case, because a close leaves shown false and the next event would then
    // be ignored.
    FakeBoards boards;
    LeaderboardOverlay overlay(boards);
    EXPECT_EQ(overlay.handle(c.event), c.taken);
    EXPECT_EQ(boards.closed, c.closes ? 1 : 0);
  }
  FakeBoards closed;
  closed.shown = false;
  LeaderboardOverlay overlay(closed);
  EXPECT_FALSE(overlay.handle(key(SDLK_ESCAPE))) << "no boards up: the back key is the game's";
}

TEST(LeaderboardOverlay, DrawsEveryBoardAtAnyWindowShapeAndNothingWhenClosed) {
  const desktop::FontAtlas font(SKARVEL_FONT_FILE);
  FakeBoards boards;
  for (const char* caption : {"Best score", "Longest high-speed streak", "Distance", "Opposite-lane distance"}) {
    boards.list.push_back(board(caption, {"12,345", "9,876"}));
  }
  // A board without rows must still lay out within the window, beside the overfull first one.
  boards.list[3].rows.clear();  // "No results yet"
  // Online: long names, the player's own place below the best, two notes.
  for (int i = 0; i < LeaderboardOverlay::kRowsShown; ++i)
    boards.list[0].rows.push_back({std::to_string(i + 3) + ".", "WWWWWWWWWWWWWWWW", "1,234,567"});
  // This row's rank lies far below the listed ones, and its last field marks it as the player's
  // own.
  boards.list[0].own = LeaderboardOverlay::Row{"1,204.", "Me", "12", true};
  boards.lines = {"LOCAL BOARDS ONLY: the online boards are switched off in the options", "3 runs wait to be sent"};
  LeaderboardOverlay overlay(boards);
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{1280, 768}, {720, 1280}, {2560, 720}, {1170, 2532}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const desktop::ScreenQuads quads = overlay.build(font, width, height);
    ASSERT_FALSE(quads.vertices.empty());
    // Every corner has to lie inside the window, with half a pixel of slack for rounding. Long
    // names and notes in a narrow window such as 720x1280 are the hard case.
    for (const desktop::QuadVertex& v : quads.vertices) {
      EXPECT_GE(v.position.x, -0.5f);
      EXPECT_LE(v.position.x, static_cast<float>(width) + 0.5f);
      EXPECT_GE(v.position.y, -0.5f);
      EXPECT_LE(v.position.y, static_cast<float>(height) + 0.5f);
    }
  }
  // The lists are still filled, so the empty result comes from showing alone.
  boards.shown = false;
  EXPECT_TRUE(overlay.build(font, 1280, 768).runs.empty());
}

TEST(LeaderboardOverlay, CoversTheGameWithFourReadableColumns) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the overlay is drawn under Xvfb (xvfb-run -a ctest)";
  testing_support::GlTestWindow& gl = testing_support::GlTestWindow::shared();
  ASSERT_TRUE(gl.ready()) << gl.error;
  constexpr int kWidth = testing_support::GlTestWindow::kWidth, kHeight = testing_support::GlTestWindow::kHeight;
  FakeBoards boards;
  for (const char* caption : {"Best score", "Longest high-speed streak", "Distance", "Opposite-lane distance"}) {
    boards.list.push_back(board(caption, {"123,456", "98,765", "4,321"}));
  }
  LeaderboardOverlay overlay(boards);
  // Green is cleared to about 204 of 255, so a corner below 40 shows that the backdrop covers the
  // game right to the edge.
  glClearColor(0.2f, 0.8f, 0.3f, 1);  // a bright green game under the boards
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.renderer->drawOverlay(overlay.build(gl.renderer->font(), kWidth, kHeight), kWidth, kHeight);
  // Has to come before the swap, which leaves the back buffer undefined.
  const desktop::Image image = gl.renderer->readPixels(kWidth, kHeight);
  gl.window->swap();
  pixels::keep(image, "leaderboard-overlay");
  EXPECT_EQ(gl.renderer->glErrorCount(), 0);
  EXPECT_LT(pixels::region(image, 0.0f, 0.0f, 0.01f, 0.01f).g, 40) << "the game shows through";
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    int bright = 0;
    // The columns start at 24, 336, 648 and 960. Each sample is 300 wide, which leaves 12 pixels
    // between neighbours, and the last one ends at 1260.
    const int left = 24 + column * 312, top = static_cast<int>(kHeight * 0.68f);
    for (int y = top; y < top + 130; ++y) {
      for (int x = left; x < left + 300; ++x) bright += pixels::at(image, {x, y}).luminance() > 200 ? 1 : 0;
    }
    // A sample holds 300 x 130 = 39,000 pixels, and more than 300 must be bright. Each column is
    // counted by itself, so one full board cannot hide an empty one.
    EXPECT_GT(bright, 300) << "no results drawn";
  }
}

}  // namespace
