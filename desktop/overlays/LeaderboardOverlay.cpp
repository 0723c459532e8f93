#include "desktop/overlays/LeaderboardOverlay.h"

#include <algorithm>

#include "desktop/input/ControlBindings.h"
#include "desktop/overlays/ScreenText.h"
#include "desktop/render/FontAtlas.h"

namespace desktop {

namespace {
constexpr vec4 kBackdrop{0.05f, 0.06f, 0.1f, 0.96f};
constexpr vec4 kColumnColour{0.11f, 0.13f, 0.19f, 1};
constexpr vec4 kTitleColour{1, 0.85f, 0.2f, 1};
constexpr vec4 kCaptionColour{1, 1, 1, 1};
constexpr vec4 kRankColour{0.6f, 0.64f, 0.72f, 1};
constexpr vec4 kValueColour{1, 1, 1, 1};
constexpr vec4 kHintColour{0.75f, 0.78f, 0.85f, 1};
constexpr vec4 kNoteColour{1, 0.62f, 0.35f, 1};
constexpr vec4 kOwnColour{0.24f, 0.22f, 0.12f, 1};
constexpr float kLeastNameScale = 0.8f;
constexpr const char* kEllipsis = "\u2026";

// A name in `room`: somewhat smaller, then cut short with an ellipsis, so that it stays readable.
std::string fittedName(const FontAtlas& font, const std::string& name, float& size, float room) {
  const float wide = screenLineWidth(font, name, size);
  if (wide <= room) return name;
  size = std::max(size * room / wide, size * kLeastNameScale);
  if (screenLineWidth(font, name, size) <= room) return name;
  std::string cut = name;
  while (!cut.empty() && screenLineWidth(font, cut + kEllipsis, size) > room) cut.pop_back();
  return cut + kEllipsis;
}
}  // namespace

bool LeaderboardOverlay::handle(const SDL_Event& event) {
  if (!visible()) return false;
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) return false;  // the window is still the player's
      if (!event.key.repeat &&
          (ControlBindings::isBackKey(event.key.keysym.sym) || ControlBindings::isPressKey(event.key.keysym.sym))) {
        source_.close();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (ControlBindings::isBackButton(button) || ControlBindings::isPressButton(button)) source_.close();
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      // A touch screen sends its finger too; one close is enough.
      if (event.button.which != SDL_TOUCH_MOUSEID) source_.close();
      return true;
    case SDL_FINGERDOWN: source_.close(); return true;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION: return true;
    default: return false;  // releases, window and device events
  }
}

ScreenQuads LeaderboardOverlay::build(const FontAtlas& font, int width, int height) const {
  ScreenQuads out;
  if (!visible()) return out;
  const std::vector<Board> boards = source_.boards();
  const std::vector<std::string> notes = source_.notes();
  // Sizes are for a 768-pixel-high screen; an upright one goes by its width.
  const float u = static_cast<float>(std::min(width, height)) / 768.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // A line gets smaller rather than wider than the screen.
  auto fitted = [&](const std::string& text, float size, float room) {
    const float wide = screenLineWidth(font, text, size);
    return wide > room ? size * room / wide : size;
  };
  addScreenRect(out, {0, 0}, {w, h}, kBackdrop);
  const std::string title = "LEADERBOARDS";
  addScreenLine(out, font, title, {w * 0.5f, h - 64 * u}, fitted(title, 56 * u, w - 48 * u), kTitleColour, true);
  float top = h - 120 * u;
  // The notes at one size: the one that lets the longest fit.
  float noteSize = 26 * u;
  for (const std::string& note : notes) noteSize = std::min(noteSize, fitted(note, 26 * u, w - 48 * u));
  for (const std::string& note : notes) {
    addScreenLine(out, font, note, {w * 0.5f, top + 4 * u}, noteSize, kNoteColour, false);
    top -= 32 * u;
  }
  const std::string hint = "Escape, Enter, B, A or a click closes";
  addScreenLine(out, font, hint, {w * 0.5f, 36 * u}, fitted(hint, 26 * u, w - 48 * u), kHintColour, false);

  // Four columns side by side, or two over two on a tall window.
  const int perRow = width >= height ? 4 : 2;
  const int rowsOfBoards = (static_cast<int>(boards.size()) + perRow - 1) / perRow;
  const float margin = 24 * u, gap = 16 * u;
  const float bottom = 72 * u;
  const float columnWidth = (w - 2 * margin - gap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
  const float room =
      rowsOfBoards ? (top - bottom - gap * static_cast<float>(rowsOfBoards - 1)) / static_cast<float>(rowsOfBoards) : 0;
  // Two columns on an upright screen are narrow for their height: the rows take a size
  // that leaves most names whole, and the boards no more height than their rows, in the middle.
  const float line = std::min({34 * u, room / (kRowsShown + 3.5f), perRow == 2 ? columnWidth / 11 : columnWidth});
  const float columnHeight = perRow == 2 ? std::min(room, line * (kRowsShown + 3.5f)) : room;
  if (perRow == 2) top -= (room - columnHeight) * static_cast<float>(rowsOfBoards) * 0.5f;
  const float text = line * 0.75f, inset = 14 * u;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const Board& board = boards[i];
    const float left = margin + static_cast<float>(static_cast<int>(i) % perRow) * (columnWidth + gap);
    const float high = top - static_cast<float>(static_cast<int>(i) / perRow) * (columnHeight + gap);
    const float right = left + columnWidth;
    addScreenRect(out, {left, high - columnHeight}, {right, high}, kColumnColour);
    addScreenLine(out, font, board.caption, {left + columnWidth * 0.5f, high - line},
                  fitted(board.caption, line * 0.8f, columnWidth - 20 * u), kCaptionColour, true);
    if (board.rows.empty()) {
      addScreenLine(out, font, "No results yet", {left + columnWidth * 0.5f, high - line * 2.3f}, text, kRankColour,
                    false);
    }
    const float rankRoom = screenLineWidth(font, "10. ", text);
    auto row = [&](const Row& shown, float y) {
      if (shown.own) addScreenRect(out, {left + 4 * u, y - line * 0.5f}, {right - 4 * u, y + line * 0.5f}, kOwnColour);
      const vec4 colour = shown.own ? kTitleColour : kValueColour;
      addScreenLine(out, font, shown.rank, {left + inset, y}, text, kRankColour, false, LineAlign::Left);
      const float valueWide = screenLineWidth(font, shown.value, text);
      addScreenLine(out, font, shown.value, {right - inset, y}, text, colour, false, LineAlign::Right);
      // A long name gets smaller, then shorter, rather than over the value.
      const float rankWide = std::max(rankRoom, screenLineWidth(font, shown.rank + " ", text));
      const float nameRoom = columnWidth - 2 * inset - rankWide - valueWide - 10 * u;
      if (!shown.name.empty() && nameRoom > 0) {
        float size = text;
        const std::string name = fittedName(font, shown.name, size, nameRoom);
        addScreenLine(out, font, name, {left + inset + rankWide, y}, size, colour, false, LineAlign::Left);
      }
    };
    for (std::size_t r = 0; r < board.rows.size() && r < static_cast<std::size_t>(kRowsShown); ++r)
      row(board.rows[r], high - line * (2.3f + static_cast<float>(r)));
    if (board.own) row(*board.own, high - line * (2.3f + kRowsShown + 0.5f));
  }
  return out;
}

}  // namespace desktop
