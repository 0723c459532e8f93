/*
 * Runs a modal screen that asks for a name and draws it from the same geometry it hit-tests. The
 * handler computes a fresh layout for each event it looks at, then turns text, keys, pad, mouse or
 * finger into a typed character, an erase, a focus move or a key press. The name, page and focus
 * index live in the object, while the layout is rebuilt from them and the drawable's size. OK
 * hands the name to the boards and locks editing until the answer arrives through shared state.
 * Whether the screen shows at all is the boards' decision.
 */
#include "desktop/overlays/NameEntryOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "desktop/input/ControlBindings.h"
#include "desktop/input/TextEntry.h"
#include "desktop/overlays/ScreenText.h"
#include "desktop/render/FontAtlas.h"

namespace desktop {

namespace {
constexpr vec4 kBackdrop{0.05f, 0.06f, 0.1f, 0.985f};
constexpr vec4 kTitleColour{1, 0.85f, 0.2f, 1};
constexpr vec4 kFieldColour{0.16f, 0.19f, 0.27f, 1};
constexpr vec4 kTextColour{1, 1, 1, 1};
constexpr vec4 kProblemColour{1, 0.62f, 0.35f, 1};
constexpr vec4 kHintColour{0.75f, 0.78f, 0.85f, 1};
constexpr vec4 kKeyColour{0.2f, 0.23f, 0.32f, 1};
constexpr vec4 kActionKeyColour{0.27f, 0.31f, 0.43f, 1};
constexpr vec4 kFocusColour{1, 0.85f, 0.2f, 1};
constexpr vec4 kFocusTextColour{0.08f, 0.08f, 0.12f, 1};
constexpr vec4 kDimTextColour{0.5f, 0.52f, 0.58f, 1};
// Two thresholds keep a stick that trembles near one value from stepping twice: past 0.5 it counts
// as pushed, and it must fall below 0.3 before the next push counts.
constexpr float kStickOut = 0.5f, kStickBack = 0.3f;

constexpr int kMaxColumns = 10;
constexpr int kMinColumns = 6;

struct PageKey {
  NameEntryOverlay::Page page;
  const char* label;
};
// Their order here is their order on the keyboard. They fill the first three sevenths of the
// control row, and SPACE starts at the fixed seventh 3, so a fourth entry would land on top of it.
constexpr PageKey kPageKeys[] = {{NameEntryOverlay::Page::Upper, "ABC"},
                                 {NameEntryOverlay::Page::Lower, "abc"},
                                 {NameEntryOverlay::Page::Symbols, "#+="}};
// The row below the characters, in sevenths of the keyboard's width: the pages, the
// space bar, Backspace; then LATER and OK, half each.
constexpr int kControlSpan = 7;

// These 95 codes are the 26 capitals, 26 small letters, 10 digits and 32 symbols of the pages,
// plus the space bar.
bool printable(std::uint32_t c) { return c >= 0x20 && c <= 0x7e; }

// Counts rows for the longest page, not the one shown, so that turning a page changes neither the
// keys' height nor the control row's place. The division rounds up: 36 characters in 10 columns
// give (36 + 9) / 10 = 4 rows.
std::size_t charactersRows(int columns) {
  std::size_t most = 0;
  for (auto page : {NameEntryOverlay::Page::Upper, NameEntryOverlay::Page::Lower, NameEntryOverlay::Page::Symbols})
    most = std::max(most, NameEntryOverlay::charactersOf(page).size());
  return (most + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
}
}  // namespace

const std::string& NameEntryOverlay::charactersOf(Page page) {
  static const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static const std::string lower = "abcdefghijklmnopqrstuvwxyz0123456789";
  static const std::string symbols = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  return page == Page::Upper ? upper : page == Page::Lower ? lower : symbols;
}

// Depends on its arguments alone, so equal arguments give a press and the picture the same
// rectangles. Numbers in the comments below are for 1024 x 768 with no fingertip minimum, where u
// is 1.
NameEntryOverlay::Layout NameEntryOverlay::layout(Page page, int width, int height, float pixelsPerPoint,
                                                  float minimumKeyPoints) {
  Layout out;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float u = std::min(w, h) / 768.0f;
  out.unit = u;
  const float fingertip = minimumKeyPoints * pixelsPerPoint;
  const float gap = 8 * u, margin = 24 * u;
  float keyHigh = std::max(62 * u, fingertip);
  const float keyWide = std::max(76 * u, fingertip);
  // n keys need only n - 1 gaps, hence the extra gap on top: (976 + 8) / 84 gives 11, cut to 10.
  const int columns = std::clamp(static_cast<int>((w - 2 * margin + gap) / (keyWide + gap)), kMinColumns, kMaxColumns);
  // Keys may grow a quarter wider to fill the window, here to 10 * 103 - 8 = 1022, but the margins
  // leave 976.
  const float keyboardWidth = std::min(w - 2 * margin, static_cast<float>(columns) * (keyWide * 1.25f + gap) - gap);
  // A cell is a key with the gap on its right. The added gap pays for the last cell's, so the last
  // key ends flush with the field: 984 / 10 = 98.4, a key of 90.4.
  const float cell = (keyboardWidth + gap) / static_cast<float>(columns);
  const int rows = static_cast<int>(charactersRows(columns)) + 2;

  // Title, field, the problem's line and the keyboard, centred; the keys get lower
  // when a short window has no room for them.
  const float title = 52 * u, field = 76 * u, line = 40 * u, hint = 36 * u;
  const float room = h - 2 * margin - title - field - line - hint;
  // Six rows could each be 524 / 6 - 8 = 79.3 high, so the wanted 62 stands.
  keyHigh = std::min(keyHigh, (room + gap) / static_cast<float>(rows) - gap);
  const float keyboardHeight = static_cast<float>(rows) * (keyHigh + gap) - gap;
  const float total = title + field + line + keyboardHeight + hint;
  const float left = (w - keyboardWidth) * 0.5f;
  // y grows upwards, so this is the block's upper edge and each part is taken off it going down:
  // (768 + 616) / 2 = 692, with the title's middle at 666.
  float top = (h + total) * 0.5f;
  out.titleY = top - title * 0.5f;
  top -= title;
  out.fieldMin = {left, top - field + 8 * u};
  out.fieldMax = {left + keyboardWidth, top};
  top -= field;
  out.problemY = top - line * 0.5f;
  top -= line;

  // Reads top and the key height by reference, so both must have their final values before the
  // first key is placed. The order of calls is the order of focus indices: characters, control
  // row, then LATER and OK.
  auto place = [&](Key key, int row, float x0, float x1) {
    key.row = row;
    const float y1 = top - static_cast<float>(row) * (keyHigh + gap);
    key.min = {left + x0, y1 - keyHigh};
    key.max = {left + x1 - gap, y1};
    out.keys.push_back(std::move(key));
  };
  const std::string& characters = charactersOf(page);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
    place(Key{KeyKind::Character, std::string(1, characters[i]), characters[i]}, row, cell * static_cast<float>(column),
          cell * static_cast<float>(column + 1));
  }
  const int controls = rows - 2;
  const float seventh = (keyboardWidth + gap) / kControlSpan;
  int at = 0;
  for (const PageKey& turn : kPageKeys) {
    Key key{KeyKind::Page, turn.label};
    key.page = turn.page;
    place(key, controls, seventh * static_cast<float>(at), seventh * static_cast<float>(at + 1));
    ++at;
  }
  place(Key{KeyKind::Character, "SPACE", ' '}, controls, seventh * 3, seventh * 5);
  place(Key{KeyKind::Erase, "DELETE"}, controls, seventh * 5, seventh * 7);
  const float half = (keyboardWidth + gap) * 0.5f;
  place(Key{KeyKind::Later, "LATER"}, controls + 1, 0, half);
  place(Key{KeyKind::Ok, "OK"}, controls + 1, half, half * 2);
  out.hintY = top - keyboardHeight - hint * 0.55f;
  return out;
}

// The boards are held by reference and must outlive the overlay. The rule must hold a callable,
// since problem() and okAllowed() call it without checking.
NameEntryOverlay::NameEntryOverlay(services::IOnlineBoards& boards, Rules rules, float minimumKeyPoints)
    : boards_(boards), rules_(std::move(rules)), minimumKeyPoints_(minimumKeyPoints) {}

// The server's answer outranks a refused character, which outranks the rule's view of the name.
// The first two would otherwise be hidden, as the name itself can still pass the rule.
std::string NameEntryOverlay::problem() const {
  if (!answer_->problem.empty()) return answer_->problem;
  if (!refused_.empty()) return refused_;
  return rules_.problem(name_);
}

// Judges only the name held. A character that was refused never got into it and so does not block
// OK.
bool NameEntryOverlay::okAllowed() const { return !answer_->sending && rules_.problem(name_).empty(); }

// Returns a reference into the given layout, which has to outlive it; build() also relies on this
// to recover the index. The clamp keeps an index beyond the last key usable.
const NameEntryOverlay::Key& NameEntryOverlay::focused(const Layout& layout) const {
  return layout.keys[static_cast<std::size_t>(std::clamp(focus_, 0, static_cast<int>(layout.keys.size()) - 1))];
}

void NameEntryOverlay::edited() {
  answer_->problem.clear();
  refused_.clear();
}

void NameEntryOverlay::type(const std::string& typed) {
  if (answer_->sending) return;
  edited();
  for (std::uint32_t c : FontAtlas::decodeUtf8(typed)) {
    if (!printable(c)) {
      refused_ = rules_.problem("ab\x01");  // the rule's own words for a character it refuses
      return;
    }
    const std::string candidate = name_ + static_cast<char>(c);
    // Bytes equal characters here because only printable ASCII gets this far. With a limit of 16,
    // the 17th is turned away and the first 16 stay.
    if (static_cast<int>(candidate.size()) > rules_.maxLength) {
      refused_ = rules_.problem(candidate);
      return;
    }
    name_ = candidate;
  }
}

void NameEntryOverlay::erase() {
  if (answer_->sending) return;
  edited();
  if (!name_.empty()) name_.pop_back();  // only single bytes are ever taken
}

void NameEntryOverlay::press(const Key& key) {
  switch (key.kind) {
    case KeyKind::Character: type(std::string(1, key.character)); return;
    case KeyKind::Erase: erase(); return;
    case KeyKind::Page: {
      // The focus stays on the key pressed, wherever the new page's characters end.
      const int before = static_cast<int>(charactersOf(page_).size());
      page_ = key.page;
      // Control keys follow the characters, so their indices shift with the page's length: "#+="
      // is 36 + 2 = 38 on a letter page and 32 + 2 = 34 on the symbols.
      focus_ += static_cast<int>(charactersOf(page_).size()) - before;
      return;
    }
    case KeyKind::Later: boards_.putOffName(); return;
    case KeyKind::Ok: {
      if (!okAllowed()) return;
      // Set before the call, so that an answer given during the call itself is not overwritten. It
      // also makes a second OK do nothing until the answer comes.
      answer_->sending = true;
      answer_->problem.clear();
      // The callback holds only a weak reference and never touches the overlay itself, so an
      // answer arriving after the overlay is destroyed finds nothing to lock and is dropped.
      boards_.chooseName(name_, [answer = std::weak_ptr<Answer>(answer_)](const std::string& problem) {
        if (const std::shared_ptr<Answer> shown = answer.lock()) {
          shown->sending = false;
          shown->problem = problem;
        }
      });
      return;
    }
  }
}

void NameEntryOverlay::move(int rows, int columns, const Layout& layout) {
  const Key& from = focused(layout);
  if (columns != 0) {
    // Neighbours in the list are neighbours in a row, so the row check is what stops the focus at
    // either end instead of wrapping to the next row.
    const int next = focus_ + columns;
    if (next >= 0 && next < static_cast<int>(layout.keys.size()) &&
        layout.keys[static_cast<std::size_t>(next)].row == from.row) {
      focus_ = next;
    }
    return;
  }
  // Up and down: the key of the next row whose middle is nearest.
  const float x = (from.min.x + from.max.x) * 0.5f;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < layout.keys.size(); ++i) {
    const Key& key = layout.keys[i];
    if (key.row != from.row + rows) continue;
    const float off = std::abs((key.min.x + key.max.x) * 0.5f - x);
    // Strictly nearer, so the left key wins a tie. Up from OK, whose middle is at 0.75 of the
    // width, DELETE at 6/7 beats SPACE at 4/7. If no key has the wanted row, as above the top one,
    // the focus stays.
    if (off < best) {
      best = off;
      focus_ = static_cast<int>(i);
    }
  }
}

bool NameEntryOverlay::pressAt(const vec2& pixel, const Layout& layout) {
  for (std::size_t i = 0; i < layout.keys.size(); ++i) {
    const Key& key = layout.keys[i];
    if (pixel.x >= key.min.x && pixel.x <= key.max.x && pixel.y >= key.min.y && pixel.y <= key.max.y) {
      // Must come before the press: a page key shifts the focus relative to where it is, which has
      // to be the key just hit.
      focus_ = static_cast<int>(i);
      press(key);
      return true;
    }
  }
  return false;
}

// Stops at the first action that means something here, so one key or button does one thing.
// Repeats of a held key move the focus, but are swallowed for back and press, so holding them does
// not trigger them again.
bool NameEntryOverlay::act(const std::vector<std::string_view>& actions, const Layout& layout, bool repeat) {
  for (std::string_view action : actions) {
    if (action == actions::kBack) {
      if (!repeat) boards_.putOffName();
    } else if (action == actions::kPress) {
      if (!repeat) press(focused(layout));
    } else if (action == actions::kFocusUp) {
      move(-1, 0, layout);
    } else if (action == actions::kFocusDown) {
      move(1, 0, layout);
    } else if (action == actions::kFocusLeft) {
      move(0, -1, layout);
    } else if (action == actions::kFocusRight) {
      move(0, 1, layout);
    } else {
      continue;
    }
    return true;
  }
  return false;
}

void NameEntryOverlay::stick(SDL_GameControllerAxis axis, float value, const Layout& layout) {
  // Each axis has its own latch. Readings of 0.6, 0.4 and 0.7 move the focus once, as 0.4 does not
  // release it; 0.6, 0.2 and 0.7 move it twice.
  bool& out = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickOutX_ : stickOutY_;
  if (std::abs(value) < kStickBack) out = false;
  if (out || std::abs(value) < kStickOut) return;
  out = true;
  const int way = value > 0 ? 1 : -1;  // SDL's y grows downwards, as the rows do
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    move(0, way, layout);
  } else {
    move(way, 0, layout);
  }
}

bool NameEntryOverlay::handle(const SDL_Event& event, const SdlInput::Geometry& geometry) {
  if (!visible()) return false;
  const float pixelsPerPoint =
      static_cast<float>(geometry.drawableWidth) / static_cast<float>(std::max(geometry.windowWidth, 1));
  // Must match what build() was given for the same screen, or presses land beside the keys drawn.
  // The scale is 2 when the drawable is twice as wide as the window.
  const Layout keys = layout(page_, geometry.drawableWidth, geometry.drawableHeight, pixelsPerPoint, minimumKeyPoints_);
  if (const std::optional<TextEdit> edit = TextEntry::editOf(event)) {
    if (edit->kind == TextEdit::Kind::Erase) {
      erase();
    } else {
      type(edit->typed);
    }
    // Whoever types is done with the on-screen keys: Enter then sends.
    focus_ = static_cast<int>(keys.keys.size()) - 1;
    return true;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      // Tested before the key's actions, because everything after it counts the key as taken.
      if (event.key.keysym.sym == SDLK_F11) return false;                // the window is still the player's
      if (TextEntry::typesCharacter(event.key.keysym.sym)) return true;  // it comes as text
      act(ControlBindings::actionsForKey(event.key.keysym.sym), keys, event.key.repeat != 0);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      act(ControlBindings::actionsForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)), keys, false);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      // The stick walks the keys; a trigger let go still reaches the game.
      const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
      if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
      stick(axis, static_cast<float>(event.caxis.value) / 32767.0f, keys);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      // A touch screen sends its finger too; one press is enough.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        pressAt(SdlInput::mousePixels(event.button.x, event.button.y, geometry), keys);
      return true;
    case SDL_FINGERDOWN:
      // SDL gives a finger's place as shares of the window from its top left, while keys are
      // measured from the bottom. A tap at y 0.25 on a 768-high drawable is at 576.
      pressAt({event.tfinger.x * static_cast<float>(geometry.drawableWidth),
               (1.0f - event.tfinger.y) * static_cast<float>(geometry.drawableHeight)},
              keys);
      return true;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
    case SDL_MOUSEWHEEL: return true;
    default: return false;  // releases, window and device events
  }
}

ScreenQuads NameEntryOverlay::build(const FontAtlas& font, int width, int height, float pixelsPerPoint) const {
  ScreenQuads out;
  if (!visible()) return out;
  const Layout shown = layout(page_, width, height, pixelsPerPoint, minimumKeyPoints_);
  const float u = shown.unit, w = static_cast<float>(width);
  addScreenRect(out, {0, 0}, {w, static_cast<float>(height)}, kBackdrop);
  const float across = shown.fieldMax.x - shown.fieldMin.x;
  // A line gets smaller rather than wider than the keyboard.
  auto fitted = [&](const std::string& text, float size) {
    const float wide = screenLineWidth(font, text, size);
    return wide > across ? size * across / wide : size;
  };
  const std::string title = "YOUR NAME ON THE ONLINE BOARDS";
  addScreenLine(out, font, title, {w * 0.5f, shown.titleY}, fitted(title, 44 * u), kTitleColour, true);

  addScreenRect(out, shown.fieldMin, shown.fieldMax, kFieldColour);
  const float fieldHigh = shown.fieldMax.y - shown.fieldMin.y, textSize = fieldHigh * 0.62f;
  const vec2 pen{shown.fieldMin.x + 18 * u, (shown.fieldMin.y + shown.fieldMax.y) * 0.5f};
  addScreenLine(out, font, name_, pen, textSize, kTextColour, false, LineAlign::Left);
  const float caret = pen.x + screenLineWidth(font, name_, textSize) + 3 * u;
  // At least 2 pixels wide, so the caret stays visible on small screens.
  addScreenRect(out, {caret, pen.y - textSize * 0.38f}, {caret + std::max(2.0f, 3 * u), pen.y + textSize * 0.38f},
                answer_->sending ? kDimTextColour : kFocusColour);
  const std::string why = problem();
  addScreenLine(out, font, why, {w * 0.5f, shown.problemY}, fitted(why, 28 * u), kProblemColour, false);

  // focused() returns an element of this very vector, so the pointer difference is its index,
  // already clamped.
  const std::size_t focus = &focused(shown) - shown.keys.data();
  for (std::size_t i = 0; i < shown.keys.size(); ++i) {
    const Key& key = shown.keys[i];
    const bool isFocused = i == focus;
    // LATER stays bright during a send because putting the question off is still possible then.
    const bool dim = (key.kind == KeyKind::Ok && !okAllowed()) || (answer_->sending && key.kind != KeyKind::Later);
    // Space types a character but carries a word, so it gets the colour and smaller lettering of
    // the action keys.
    const bool character = key.kind == KeyKind::Character && key.character != ' ';
    addScreenRect(out, key.min, key.max, isFocused ? kFocusColour : character ? kKeyColour : kActionKeyColour);
    const std::string label = key.kind == KeyKind::Ok && answer_->sending ? "..." : key.label;
    const float high = key.max.y - key.min.y;
    const float room = (key.max.x - key.min.x) * 0.85f, size = high * (character ? 0.62f : 0.42f);
    const float wide = screenLineWidth(font, label, size);
    // The order decides: the focused key keeps its dark text on the bright fill even when it is
    // dimmed, and dimming hides which page is current.
    const vec4 colour = isFocused                                        ? kFocusTextColour
                        : dim                                            ? kDimTextColour
                        : key.kind == KeyKind::Page && key.page == page_ ? kTitleColour
                                                                         : kTextColour;
    addScreenLine(out, font, label, (key.min + key.max) * 0.5f, wide > room ? size * room / wide : size, colour,
                  !character);
  }
  const std::string hint = "Type it, or pick the letters. Escape or B: later";
  addScreenLine(out, font, hint, {w * 0.5f, shown.hintY}, fitted(hint, 24 * u), kHintColour, false);
  return out;
}

}  // namespace desktop
