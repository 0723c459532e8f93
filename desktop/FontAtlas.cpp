/*
 * Bakes one font into a single-channel distance-field atlas and turns UTF-8 text into the
 * codepoints that look its glyphs up. The constructor does all the baking: it packs the bitmaps
 * onto shelves and records for each its place, size and advance. Later lookups only read that
 * table, with fallbacks for codepoints it lacks. When the font cannot be loaded the table stays
 * empty and every lookup gives null, so callers must check.
 */
#include "desktop/FontAtlas.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace desktop {

namespace {
constexpr int kPadding = 6;
constexpr int kAtlasSize = 1024;

// The order is a priority: once the atlas is full the later codepoints are left out, so plain
// ASCII goes first.
std::vector<std::uint32_t> codepointsToBake() {
  std::vector<std::uint32_t> points;
  for (std::uint32_t c = 32; c < 127; ++c) points.push_back(c);
  for (std::uint32_t c = 160; c < 384; ++c) points.push_back(c);  // Latin-1 and Latin Extended-A
  for (std::uint32_t c : {0x20ACu, 0x2026u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0xFFFDu}) points.push_back(c);
  return points;
}
}  // namespace

FontAtlas::FontAtlas(const std::string& fontFile, float pixelHeight) {
  const auto data = engine::files::readWhole(fontFile);
  stbtt_fontinfo font;
  if (!data || !stbtt_InitFont(&font, reinterpret_cast<const unsigned char*>(data->data()),
                               stbtt_GetFontOffsetForIndex(reinterpret_cast<const unsigned char*>(data->data()), 0))) {
    engine::log::error("Renderer: cannot load the font " + fontFile + "; text is not drawn");
    return;
  }
  const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * scale;
  // Descent is negative below the baseline, so subtracting it adds to the height.
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

  width_ = height_ = kAtlasSize;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  int penX = 1, penY = 1, shelf = 0;
  // The outline has the value 128, which drops by 128 / 6, about 21.3, per pixel outwards and so
  // reaches 0 at the rim of the padding.
  const float distanceScale = 128.0f / kPadding;
  for (std::uint32_t codepoint : codepointsToBake()) {
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
    // Index 0 means that the font lacks the character; the space is kept regardless for its
    // advance.
    if (index == 0 && codepoint != 32) continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, kPadding, 128, distanceScale, &w, &h, &xoff, &yoff);
    if (sdf) {
      if (penX + w + 1 > width_) {
        penX = 1;
        penY += shelf + 1;
        shelf = 0;
      }
      if (penY + h + 1 > height_) {
        stbtt_FreeSDF(sdf, nullptr);
        break;  // atlas full: the rest fall back to the replacement glyph
      }
      // Rows are stored bottom-up so that v grows with y like the world.
      for (int row = 0; row < h; ++row) {
        const int atlasRow = height_ - 1 - (penY + row);
        std::copy_n(sdf + static_cast<std::size_t>(row) * w, w, pixels_.begin() + static_cast<std::ptrdiff_t>(atlasRow) * width_ + penX);
      }
      glyph.uvMin = {static_cast<float>(penX) / width_, static_cast<float>(height_ - (penY + h)) / height_};
      glyph.uvMax = {static_cast<float>(penX + w) / width_, static_cast<float>(height_ - penY) / height_};
      // yoff counts downwards to the top of the bitmap: with yoff -15 and h 20 the bottom edge
      // lies 5 pixels below the baseline, hence -5.
      glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      penX += w + 1;
      shelf = std::max(shelf, h);
      stbtt_FreeSDF(sdf, nullptr);
    }
    // A glyph without an outline, such as a space, gets no bitmap but still moves the pen.
    glyphs_[codepoint] = glyph;
  }
}

const FontAtlas::Glyph* FontAtlas::glyph(std::uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find(0xFFFD);
  if (it != glyphs_.end()) return &it->second;
  // U+FFFD is baked last and so is lost first when the atlas fills up; '?' comes early.
  it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> FontAtlas::decodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the length bits of the lead byte: E2 82 AC gives 2, then 0x82, then 0x20AC.
    std::uint32_t point = extra == 0 ? c : (c & (0x3F >> extra));
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) {
        valid = false;
        break;
      }
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      point = (point << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so a cut-off sequence does not swallow the character after
      // it.
      ++i;
      continue;
    }
    out.push_back(point);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace desktop
