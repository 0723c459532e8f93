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
  const float u = static_cast<float>(height) / 768.0f;  // sizes are for a 768-pixel-high screen
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  addScreenRect(out, {0, 0}, {w, h}, kBackdrop);
  addScreenLine(out, font, "LEADERBOARDS", {w * 0.5f, h - 64 * u}, 56 * u, kTitleColour, true);
  addScreenLine(out, font, "Escape, Enter, B, A or a click closes", {w * 0.5f, 36 * u}, 26 * u, kHintColour, false);

  // Four columns side by side, or two over two on a tall window.
  const int perRow = width >= height ? 4 : 2;
  const int rowsOfBoards = (static_cast<int>(boards.size()) + perRow - 1) / perRow;
  const float margin = 24 * u, gap = 16 * u;
  const float top = h - 120 * u, bottom = 72 * u;
  const float columnWidth = (w - 2 * margin - gap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
  const float columnHeight =
      rowsOfBoards ? (top - bottom - gap * static_cast<float>(rowsOfBoards - 1)) / static_cast<float>(rowsOfBoards) : 0;
  const float line = std::min(34 * u, columnHeight / (kRowsShown + 2.5f));
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const float left = margin + static_cast<float>(static_cast<int>(i) % perRow) * (columnWidth + gap);
    const float high = top - static_cast<float>(static_cast<int>(i) / perRow) * (columnHeight + gap);
    addScreenRect(out, {left, high - columnHeight}, {left + columnWidth, high}, kColumnColour);
    // A long caption gets smaller rather than wider than its column.
    const float room = columnWidth - 20 * u, wide = screenLineWidth(font, boards[i].caption, line * 0.8f);
    const float caption = wide > room ? line * 0.8f * room / wide : line * 0.8f;
    addScreenLine(out, font, boards[i].caption, {left + columnWidth * 0.5f, high - line}, caption, kCaptionColour,
                  true);
    if (boards[i].rows.empty()) {
      addScreenLine(out, font, "No results yet", {left + columnWidth * 0.5f, high - line * 2.3f}, line * 0.75f,
                    kRankColour, false);
    }
    for (std::size_t row = 0; row < boards[i].rows.size() && row < static_cast<std::size_t>(kRowsShown); ++row) {
      const float y = high - line * (2.3f + static_cast<float>(row));
      addScreenLine(out, font, std::to_string(row + 1) + ".", {left + 14 * u, y}, line * 0.75f, kRankColour, false,
                    LineAlign::Left);
      addScreenLine(out, font, boards[i].rows[row], {left + columnWidth - 14 * u, y}, line * 0.75f, kValueColour, false,
                    LineAlign::Right);
    }
  }
  return out;
}

}  // namespace desktop
