#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace desktop {

// A signed-distance-field atlas of one TrueType font: glyphs stay crisp at any size
// on screen, from one small texture. Baking it takes a good part of a start, so the
// build bakes the game's font ahead (tools/bake_font_atlas) and a start reads that file
// when it was made from the very font found at run time.
class FontAtlas {
 public:
  struct Glyph {
    engine::vec2 uvMin{0}, uvMax{0};
    engine::vec2 offset{0};  // bottom-left corner from the pen on the baseline, in atlas pixels (y up)
    engine::vec2 size{0};    // in atlas pixels
    float advance = 0;
  };

  // Loads the font file; empty() when it cannot be read or parsed. The atlas baked ahead
  // for it (bakedFile, in the build's folder or the installed game's share/skarvel/fonts)
  // is used when it matches the font's bytes and the height.
  explicit FontAtlas(const std::string& fontFile, float pixelHeight = 48.0f);

  // Bakes from the font's bytes; empty() when they are not a font.
  static FontAtlas bake(std::string_view fontBytes, float pixelHeight);
  // Where the build leaves the atlas of a font file at a height: a file named after
  // both in `directory`.
  static std::string bakedFile(const std::string& directory, const std::string& fontFile, float pixelHeight);
  // The atlas as bytes, tagged with the font and height it was baked from; and back,
  // none unless the bytes are a whole atlas of exactly that font, height and glyph set.
  std::string serialize(std::string_view fontBytes, float pixelHeight) const;
  static std::optional<FontAtlas> deserialize(std::string_view atlasBytes, std::string_view fontBytes,
                                              float pixelHeight);

  bool empty() const { return glyphs_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // one byte per pixel
  // Atlas pixels from one baseline to the next.
  float lineHeight() const { return lineHeight_; }
  float ascent() const { return ascent_; }
  const Glyph* glyph(std::uint32_t codepoint) const;

  // Decodes UTF-8; malformed bytes come out as U+FFFD.
  static std::vector<std::uint32_t> decodeUtf8(std::string_view text);

 private:
  FontAtlas() = default;

  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  float lineHeight_ = 0;
  float ascent_ = 0;
};

}  // namespace desktop
