/*
 * Builds the triangles for flat rectangles and lines of text laid over a frame, and appends them
 * to the caller's ScreenQuads. Vertices go on one shared list and a run records which stretch of
 * it uses which texture, so the two have to grow together. Text is measured with the same glyph
 * advances that later move the pen, so alignment and drawing agree.
 */
#include "desktop/overlays/ScreenText.h"

#include <vector>

#include "desktop/render/FontAtlas.h"

namespace desktop {

namespace {
// The atlas stores 128 of 255 on a glyph's outline, about 0.5; 0.43 lies about 0.86 atlas pixels
// further out, which thickens the strokes.
constexpr float kGlyphEdge = 0.5f;
constexpr float kBoldGlyphEdge = 0.43f;
}  // namespace

void addScreenRect(ScreenQuads& out, const vec2& min, const vec2& max, const vec4& colour) {
  const QuadVertex a{{min, 0}, {0, 0}, colour, 0}, b{{max.x, min.y, 0}, {1, 0}, colour, 0};
  const QuadVertex c{{max, 0}, {1, 1}, colour, 0}, d{{min.x, max.y, 0}, {0, 1}, colour, 0};
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), {a, b, c, a, c, d});
  // Two rectangles in a row share one run of 12 vertices. This relies on the last run ending
  // exactly where the new vertices begin.
  if (!out.runs.empty() && out.runs.back().texture == QuadTexture::White) {
    out.runs.back().count += 6;
  } else {
    out.runs.push_back(QuadRun{QuadTexture::White, {}, false, first, 6});
  }
}

float screenLineWidth(const FontAtlas& font, const std::string& text, float height) {
  if (font.empty()) return 0;
  float width = 0;
  for (std::uint32_t c : FontAtlas::decodeUtf8(text)) {
    if (const FontAtlas::Glyph* g = font.glyph(c)) width += g->advance;
  }
  return width * height / font.lineHeight();
}

void addScreenLine(ScreenQuads& out, const FontAtlas& font, const std::string& text, const vec2& at, float height,
                   const vec4& colour, bool bold, LineAlign align) {
  if (font.empty()) return;
  const float scale = height / font.lineHeight();
  const std::vector<std::uint32_t> codepoints = FontAtlas::decodeUtf8(text);
  const float shift = align == LineAlign::Left ? 0.0f : align == LineAlign::Centre ? 0.5f : 1.0f;
  float pen = at.x - screenLineWidth(font, text, height) * shift;
  // Puts the baseline 0.35 of the ascent below `at.y`: with an ascent of 40 screen pixels, 14
  // lower.
  const float baseline = at.y - font.ascent() * scale * 0.35f;
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  for (std::uint32_t c : codepoints) {
    const FontAtlas::Glyph* g = font.glyph(c);
    if (!g) continue;
    // A glyph without a picture, such as a space, adds no quad but still moves the pen.
    if (g->size.x > 0) {
      const vec2 low{pen + g->offset.x * scale, baseline + g->offset.y * scale};
      const vec2 high = low + g->size * scale;
      const float edge = bold ? kBoldGlyphEdge : kGlyphEdge;
      const QuadVertex a{{low, 0}, g->uvMin, colour, edge},
          b{{high.x, low.y, 0}, {g->uvMax.x, g->uvMin.y}, colour, edge};
      const QuadVertex c2{{high, 0}, g->uvMax, colour, edge},
          d{{low.x, high.y, 0}, {g->uvMin.x, g->uvMax.y}, colour, edge};
      out.vertices.insert(out.vertices.end(), {a, b, c2, a, c2, d});
    }
    pen += g->advance * scale;
  }
  const auto count = static_cast<std::uint32_t>(out.vertices.size()) - first;
  if (count) out.runs.push_back(QuadRun{QuadTexture::Font, {}, false, first, count});
}

}  // namespace desktop
