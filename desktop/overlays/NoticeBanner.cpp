/*
 * Builds the quads for a one-line notice across the top of the screen, sized from the height
 * alone: 1000 pixels give a strip of 45 with text of size 31.5 centred in it.
 */
#include "desktop/overlays/NoticeBanner.h"

#include "desktop/overlays/ScreenText.h"

namespace desktop {

namespace {
constexpr vec4 kStripColour{0.55f, 0.08f, 0.06f, 0.85f};
constexpr vec4 kTextColour{1, 1, 1, 1};
}  // namespace

ScreenQuads noticeBanner(const FontAtlas& font, const std::string& text, int width, int height) {
  ScreenQuads out;
  if (text.empty()) return out;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float strip = h * 0.045f;  // in step with the screen's height, as the overlays are
  addScreenRect(out, {0, h - strip}, {w, h}, kStripColour);
  addScreenLine(out, font, text, {w * 0.5f, h - strip * 0.5f}, strip * 0.7f, kTextColour, true);
  return out;
}

}  // namespace desktop
