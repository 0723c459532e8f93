/*
 * Feeds hand-made SDL events to the name entry screen and checks what it types, focuses, sends and
 * draws. Clicks and taps are aimed by looking a label up in the layout of the page now shown, so
 * the tests hold wherever the keys lie. The online service is a fake that records each name it is
 * handed and keeps the callback, which lets a test choose when the answer comes and what it says.
 * The last test draws the screen in a real GL window and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "desktop/overlays/NameEntryOverlay.h"
#include "desktop/render/FontAtlas.h"
#include "services/PlayerName.h"
#include "tests/desktop/GlTestWindow.h"
#include "tests/desktop/PixelStats.h"

namespace {

using desktop::NameEntryOverlay;

class FakeOnlineBoards : public services::IOnlineBoards {
 public:
  bool needsName() const override { return true; }
  // The callback is kept, not called, so the overlay stays in its sending state until a test calls
  // `answer`. A later name replaces the callback of the one before.
  void chooseName(const std::string& name, std::function<void(const std::string&)> done) override {
    chosen.push_back(name);
    answer = std::move(done);
  }
  bool askingForName() const override { return asking; }
  // Turning `asking` off is what takes the screen away: the tests expect visible() to be false
  // right after it. The count tells one putting off from several.
  void putOffName() override {
    asking = false;
    ++putOff;
  }
  void refresh() override {}
  std::vector<Standing> standings() const override { return {}; }
  bool reachable() const override { return true; }
  int waitingSubmissions() const override { return 0; }

  bool asking = true;
  int putOff = 0;
  std::vector<std::string> chosen;
  std::function<void(const std::string&)> answer;
};

// The least width and height of a key, in points. At 3 pixels per point a key must therefore span
// 132 pixels.
constexpr float kFingertip = 44;
// The window and the drawable have the same size, so a place in the layout, which is in drawable
// pixels, can serve as a window position without scaling. clickOn depends on that.
const desktop::SdlInput::Geometry kScreen{1280, 768, 1280, 768};

// The game's own name rule is used, so the messages and the limit of 16 expected below change
// along with PlayerName.
NameEntryOverlay::Rules rules() { return {services::PlayerName::problem, services::PlayerName::kMaxLength}; }

// Only the key code is set. Such an event carries no text: SDL reports text apart from it, in the
// event that typed() makes.
SDL_Event key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event pad(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// Puts the whole string into one event, as an input method may do. The event is zeroed first and
// one byte is held back from the copy, so the text ends in a null even when it is cut.
SDL_Event typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  return e;
}

// Depends on the page the overlay shows at this moment, so a layout taken before a page change
// must not be used after it.
NameEntryOverlay::Layout shownLayout(const NameEntryOverlay& overlay) {
  return NameEntryOverlay::layout(overlay.page(), kScreen.drawableWidth, kScreen.drawableHeight, 1, kFingertip);
}

std::string focusedLabel(const NameEntryOverlay& overlay) { return overlay.focused(shownLayout(overlay)).label; }

// A click on the middle of the key of that label, in window units from the top left.
SDL_Event clickOn(const NameEntryOverlay& overlay, const std::string& label) {
  for (const NameEntryOverlay::Key& k : shownLayout(overlay).keys) {
    if (k.label != label) continue;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>((k.min.x + k.max.x) * 0.5f);
    // The layout counts y upwards from the bottom and SDL counts it downwards from the top. A key
    // from 100 to 160 has its middle at 130 and is clicked at 768 - 130 = 638.
    e.button.y = kScreen.windowHeight - static_cast<int>((k.min.y + k.max.y) * 0.5f);
    return e;
  }
  // FAIL would return without a value and does not compile here, so the failure is only recorded.
  // The test then goes on with an empty event, whose type is 0.
  ADD_FAILURE() << "no key " << label;
  return {};
}

// SDL gives a finger's place as a share of the window, from 0 to 1: a click at x 320 of 1280
// becomes a tap at 0.25. The origin is the top left for both, so y needs no second flip.
SDL_Event tapOn(const NameEntryOverlay& overlay, const std::string& label) {
  const SDL_Event click = clickOn(overlay, label);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = static_cast<float>(click.button.x) / static_cast<float>(kScreen.windowWidth);
  e.tfinger.y = static_cast<float>(click.button.y) / static_cast<float>(kScreen.windowHeight);
  return e;
}

// Compares both ways: a character the rule allows but no key types fails, and so does a key whose
// character the rule refuses.
TEST(NameEntryOverlay, ItsKeysTypeEveryCharacterANameMayHoldAndTheGameFontDrawsThem) {
  std::set<char> typed{' '};  // the space bar
  for (auto page : {NameEntryOverlay::Page::Upper, NameEntryOverlay::Page::Lower, NameEntryOverlay::Page::Symbols}) {
    for (char c : NameEntryOverlay::charactersOf(page)) typed.insert(c);
  }
  const desktop::FontAtlas font(SKARVEL_FONT_FILE);
  ASSERT_FALSE(font.empty());
  for (int c = 1; c < 256; ++c) {
    // The character stands between letters because a space at either end is refused for its place,
    // not for itself. Five characters also keep the length out of the question.
    const std::string name = std::string("ab") + static_cast<char>(c) + "cd";
    const bool allowed = services::PlayerName::problem(name).empty();
    EXPECT_EQ(typed.count(static_cast<char>(c)) == 1, allowed) << "character " << c;
    if (allowed) {
      EXPECT_NE(font.glyph(static_cast<std::uint32_t>(c)), nullptr) << "character " << c;
    }
  }
}

TEST(NameEntryOverlay, ArrowsAndThePadWalkTheKeysRowByRow) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    const char* focused;
  };
  const Case cases[] = {
      {"the first key at first", {}, "A"},
      {"Right", {key(SDLK_RIGHT)}, "B"},
      {"Down a row of ten", {key(SDLK_DOWN)}, "K"},
      {"Left at the row's start stays", {key(SDLK_LEFT)}, "A"},
      {"Up from the top stays", {key(SDLK_UP)}, "A"},
      {"the pad's cross", {pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, "L"},
      {"down past the short row to the pages", {key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN)}, "ABC"},
      {"then to LATER and along to OK",
       {key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_RIGHT)},
       "OK"},
      {"the last row's nearest from OK up is DELETE",
       {key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_RIGHT), key(SDLK_UP)},
       "DELETE"},
      {"W, A, S and D type rather than move", {key(SDLK_s), key(SDLK_d)}, "A"},
  };
  // Each case gets a new overlay, so each walk starts from A. Down then Right goes A, K, L. Four
  // times Down reaches the row of pages and a fifth the row of LATER and OK.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeOnlineBoards boards;
    NameEntryOverlay overlay(boards, rules(), kFingertip);
    // A press that cannot move the focus, such as Left on A, still counts as handled, so it does
    // not pass on to the game.
    for (const SDL_Event& e : c.events) EXPECT_TRUE(overlay.handle(e, kScreen));
    EXPECT_EQ(focusedLabel(overlay), c.focused);
    EXPECT_EQ(overlay.name(), "") << "walking types nothing";
  }
}

TEST(NameEntryOverlay, TypingKeysClicksAndTapsEditTheNameWithinTheRule) {
  FakeOnlineBoards boards;
  NameEntryOverlay overlay(boards, rules(), kFingertip);
  overlay.handle(typed("Ab c"), kScreen);
  EXPECT_EQ(overlay.name(), "Ab c");
  EXPECT_EQ(focusedLabel(overlay), "OK") << "whoever types sends with Enter";
  // The field may hold a name that breaks the rule for now. If the space at the end were refused
  // at once, "Ab X" could never be typed.
  overlay.handle(key(SDLK_BACKSPACE), kScreen);
  EXPECT_EQ(overlay.name(), "Ab ");
  EXPECT_EQ(overlay.problem(), "A name cannot start or end with a space");
  EXPECT_EQ(boards.putOff, 0) << "Backspace erases, it does not put the name off";
  overlay.handle(clickOn(overlay, "X"), kScreen);
  // The symbols page has to be up before the next line looks for "!", since clickOn finds only the
  // keys of the page shown.
  overlay.handle(tapOn(overlay, "#+="), kScreen);
  overlay.handle(tapOn(overlay, "!"), kScreen);
  EXPECT_EQ(overlay.name(), "Ab X!");
  EXPECT_EQ(focusedLabel(overlay), "!");
  // The tap before it moved the focus from OK to "!", so Enter types a second one instead of
  // sending.
  overlay.handle(key(SDLK_RETURN), kScreen);  // presses the focused key
  EXPECT_EQ(overlay.name(), "Ab X!!");
  overlay.handle(tapOn(overlay, "DELETE"), kScreen);
  EXPECT_EQ(overlay.name(), "Ab X!");
  EXPECT_EQ(overlay.problem(), "");

  // One character but two bytes in UTF-8. The name stays as it was, and the problem reported is
  // that of the refused text.
  overlay.handle(typed("\xc3\xa9"), kScreen);  // é
  EXPECT_EQ(overlay.name(), "Ab X!") << "a character no name may hold is not taken";
  EXPECT_EQ(overlay.problem(), "A name can hold letters, digits, spaces and punctuation only");
  // Text is taken character by character up to the limit: "Ab X!" has 5, so 11 of these 13 fit,
  // and y and z are dropped.
  overlay.handle(typed("0123456789xyz"), kScreen);
  EXPECT_EQ(overlay.name(), "Ab X!0123456789x") << "typing stops at the longest name";
  EXPECT_EQ(overlay.problem(), "A name has at most 16 characters");
}

TEST(NameEntryOverlay, OkSendsOnlyANameAndShowsTheServersProblemUntilTheNextEdit) {
  FakeOnlineBoards boards;
  // Held by pointer so that the test can destroy the overlay while the fake still keeps its
  // callback.
  auto overlay = std::make_unique<NameEntryOverlay>(boards, rules(), kFingertip);
  overlay->handle(typed("a"), kScreen);
  // Typing has put the focus on OK, so Enter presses OK here. One letter is too little for a name,
  // and nothing is sent.
  overlay->handle(key(SDLK_RETURN), kScreen);
  EXPECT_TRUE(boards.chosen.empty()) << "OK is off while the name breaks the rule";
  overlay->handle(typed("x"), kScreen);
  overlay->handle(key(SDLK_KP_ENTER), kScreen);
  // Stops the test on failure, because without a name sent `answer` is empty and calling it below
  // would throw.
  ASSERT_EQ(boards.chosen, std::vector<std::string>{"ax"});
  EXPECT_TRUE(overlay->sending());
  overlay->handle(typed("y"), kScreen);
  overlay->handle(pad(SDL_CONTROLLER_BUTTON_A), kScreen);
  EXPECT_EQ(overlay->name(), "ax") << "the name sent stays as sent until the answer";
  EXPECT_EQ(boards.chosen.size(), 1u);

  boards.answer("That name is taken");
  EXPECT_FALSE(overlay->sending());
  EXPECT_EQ(overlay->problem(), "That name is taken");
  // Any message from the server belongs to the name it refused. The edit makes "axz", which keeps
  // the rule, so no problem is left and OK sends again.
  overlay->handle(typed("z"), kScreen);
  EXPECT_EQ(overlay->problem(), "");
  overlay->handle(key(SDLK_RETURN), kScreen);
  ASSERT_EQ(boards.chosen.size(), 2u);
  overlay.reset();
  boards.answer("");  // an answer after the screen is gone reaches nothing
}

TEST(NameEntryOverlay, LaterEscapeOrThePadsBPutTheNameOffAndTheGameGetsNoPressMeanwhile) {
  struct Case {
    const char* what;
    // A click needs the overlay's layout, which does not exist yet when the table is built. This
    // flag has the loop make the event instead, and `event` stays empty.
    bool byKey;
    SDL_Event event;
  };
  const Case cases[] = {
      {"Escape", false, key(SDLK_ESCAPE)},
      {"the pad's B", false, pad(SDL_CONTROLLER_BUTTON_B)},
      {"a click on LATER", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeOnlineBoards boards;
    NameEntryOverlay overlay(boards, rules(), kFingertip);
    EXPECT_TRUE(overlay.handle(c.byKey ? clickOn(overlay, "LATER") : c.event, kScreen));
    EXPECT_EQ(boards.putOff, 1);
    EXPECT_FALSE(overlay.visible());
    // The same Escape that was handled while the screen was up now has to be passed on.
    EXPECT_FALSE(overlay.handle(key(SDLK_ESCAPE), kScreen)) << "not asked: the keys are the game's";
  }
  FakeOnlineBoards boards;
  NameEntryOverlay overlay(boards, rules(), kFingertip);
  SDL_Event release{};
  release.type = SDL_KEYUP;
  EXPECT_FALSE(overlay.handle(release, kScreen)) << "a key held as the screen came up is let go";
  EXPECT_TRUE(overlay.handle(key(SDLK_p), kScreen)) << "the pause key types";
}

TEST(NameEntryOverlay, EveryKeyFitsTheScreenAndAFingertipAtEverySize) {
  struct Case {
    int width, height;
    float pixelsPerPoint;
  };
  const desktop::FontAtlas font(SKARVEL_FONT_FILE);
  FakeOnlineBoards boards;
  NameEntryOverlay overlay(boards, rules(), kFingertip);
  // Sixteen wide letters fill the name to its limit, which puts the most strain on the width of
  // the field.
  overlay.type("WWWWWWWWWWWWWWWW");
  for (const Case& c :
       {Case{1280, 768, 1}, Case{720, 1280, 1}, Case{1920, 1080, 1}, Case{1170, 2532, 3}, Case{2560, 720, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    for (auto page : {NameEntryOverlay::Page::Upper, NameEntryOverlay::Page::Symbols}) {
      const NameEntryOverlay::Layout layout =
          NameEntryOverlay::layout(page, c.width, c.height, c.pixelsPerPoint, kFingertip);
      for (std::size_t i = 0; i < layout.keys.size(); ++i) {
        const NameEntryOverlay::Key& k = layout.keys[i];
        EXPECT_GE((k.max.x - k.min.x) / c.pixelsPerPoint, kFingertip) << k.label;
        EXPECT_GE((k.max.y - k.min.y) / c.pixelsPerPoint, kFingertip) << k.label;
        EXPECT_GE(k.min.x, 0);
        EXPECT_GE(k.min.y, 0);
        EXPECT_LE(k.max.x, static_cast<float>(c.width));
        EXPECT_LE(k.max.y, static_cast<float>(c.height));
        // Looking only at earlier keys compares each pair once. Two keys overlap when they do so
        // in both x and y, and the strict signs let neighbours share an edge.
        for (std::size_t j = 0; j < i; ++j) {
          const NameEntryOverlay::Key& o = layout.keys[j];
          EXPECT_FALSE(k.min.x < o.max.x && o.min.x < k.max.x && k.min.y < o.max.y && o.min.y < k.max.y)
              << k.label << " over " << o.label;
        }
      }
    }
    const desktop::ScreenQuads quads = overlay.build(font, c.width, c.height, c.pixelsPerPoint);
    ASSERT_FALSE(quads.vertices.empty());
    for (const desktop::QuadVertex& v : quads.vertices) {
      // Half a pixel of slack is left for rounding at the screen's edges.
      EXPECT_GE(v.position.x, -0.5f);
      EXPECT_LE(v.position.x, static_cast<float>(c.width) + 0.5f);
    }
  }
}

TEST(NameEntryOverlay, CoversTheGameWithTheFieldAndTheFocusedKeyLit) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screen is drawn under Xvfb (xvfb-run -a ctest)";
  testing_support::GlTestWindow& gl = testing_support::GlTestWindow::shared();
  ASSERT_TRUE(gl.ready()) << gl.error;
  constexpr int kWidth = testing_support::GlTestWindow::kWidth, kHeight = testing_support::GlTestWindow::kHeight;
  FakeOnlineBoards boards;
  NameEntryOverlay overlay(boards, rules(), kFingertip);
  overlay.type("Night Owl");
  glClearColor(0.2f, 0.8f, 0.3f, 1);  // a bright green game under the screen
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.renderer->drawOverlay(overlay.build(gl.renderer->font(), kWidth, kHeight, 1), kWidth, kHeight);
  // Read before the swap, since the back buffer's content is undefined afterwards.
  const desktop::Image image = gl.renderer->readPixels(kWidth, kHeight);
  gl.window->swap();
  pixels::keep(image, "name-entry-overlay");
  EXPECT_EQ(gl.renderer->glErrorCount(), 0);
  // The green cleared underneath is 0.8, about 204 of 255, so a value under 40 means the screen
  // covers nearly all of it.
  EXPECT_LT(pixels::region(image, 0.0f, 0.0f, 0.01f, 0.01f).g, 40) << "the game shows through";
  const NameEntryOverlay::Layout layout = NameEntryOverlay::layout(overlay.page(), kWidth, kHeight, 1, kFingertip);
  const NameEntryOverlay::Key& first = overlay.focused(layout);
  // Four pixels in from the corner lies on the key's face, clear of its edge and of the label in
  // the middle.
  const pixels::Rgb lit = pixels::at(image, {first.min.x + 4, first.min.y + 4});
  EXPECT_GT(lit.r, 200) << "the focused key is lit";
  EXPECT_LT(pixels::at(image, {layout.keys[1].min.x + 4, layout.keys[1].min.y + 4}).r, 120) << "the others are not";
  int bright = 0;  // the name's letters in the field
  for (float y = layout.fieldMin.y; y < layout.fieldMax.y; y += 1) {
    for (float x = layout.fieldMin.x; x < layout.fieldMin.x + 300; x += 1)
      bright += pixels::at(image, {x, y}).luminance() > 200;
  }
  EXPECT_GT(bright, 300) << "no name drawn";
}

}  // namespace
