#include "desktop/overlays/ReplayCaption.h"

#include <algorithm>

#include "desktop/overlays/ScreenText.h"

namespace desktop {

namespace {
constexpr vec4 kStripColour{0.05f, 0.07f, 0.12f, 0.8f};
constexpr vec4 kPanelColour{0.05f, 0.07f, 0.12f, 0.88f};
constexpr vec4 kTextColour{1, 1, 1, 1};

// `size` for text that spans `extent` at it, smaller where that would pass `room`: a
// narrow screen (a phone held upright) gets smaller lines, not lines cut at its edges.
float fitted(float size, float extent, float room) { return extent > room ? size * room / extent : size; }
}  // namespace

ScreenQuads replayCaption(const FontAtlas& font, const std::string& caption, const std::vector<std::string>& figures,
                          int width, int height) {
  ScreenQuads out;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float strip = h * 0.045f;  // in step with the screen's height, as the overlays are
  if (!caption.empty()) {
    addScreenRect(out, {0, 0}, {w, strip}, kStripColour);
    const float size = fitted(strip * 0.7f, screenLineWidth(font, caption, strip * 0.7f), w * 0.96f);
    addScreenLine(out, font, caption, {w * 0.5f, strip * 0.5f}, size, kTextColour, true);
  }
  if (!figures.empty()) {
    float line = h * 0.07f;
    float widest = 0;
    for (const std::string& figure : figures) widest = std::max(widest, screenLineWidth(font, figure, line));
    // The panel reaches a line beyond the widest figure on each side.
    const float fit = fitted(line, widest + 2 * line, w * 0.96f);
    widest *= fit / line;
    line = fit;
    const float panelHeight = line * (static_cast<float>(figures.size()) + 1);
    const vec2 centre{w * 0.5f, h * 0.5f};
    addScreenRect(out, centre - vec2{widest * 0.5f + line, panelHeight * 0.5f},
                  centre + vec2{widest * 0.5f + line, panelHeight * 0.5f}, kPanelColour);
    float y = centre.y + panelHeight * 0.5f - line;
    for (const std::string& figure : figures) {
      addScreenLine(out, font, figure, {centre.x, y}, line, kTextColour, true);
      y -= line;
    }
  }
  return out;
}

}  // namespace desktop
