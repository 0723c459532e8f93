/*
 * Turns a TrueType font into one texture of signed distances plus a table of glyph metrics, and
 * answers which glyph stands for a character. The constructor reads the font, tries the baked
 * files through deserialize(), and falls back to bake() when none matches. serialize() writes the
 * layout that deserialize() reads, so these two and the stored structs must change together. A
 * failed load leaves the glyph table empty, which is what empty() tests.
 */
#include "desktop/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace desktop {

namespace {
// Pixels of distance field kept around each glyph's outline. It also sets how fast the stored
// distance falls off in bake().
constexpr int kPadding = 6;
constexpr int kAtlasSize = 1024;

std::vector<std::uint32_t> codepointsToBake() {
  std::vector<std::uint32_t> points;
  for (std::uint32_t c = 32; c < 127; ++c) points.push_back(c);
  for (std::uint32_t c = 160; c < 384; ++c) points.push_back(c);  // Latin-1 and Latin Extended-A
  for (std::uint32_t c : {0x20ACu, 0x2026u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0xFFFDu})
    points.push_back(c);
  return points;
}

// Bumped whenever baking changes what it makes, so older files are no longer taken.
constexpr std::uint32_t kBakeVersion = 1;
// The length is given because a view made from the literal alone would end at its first zero byte.
constexpr std::string_view kMagic{"SKVSDF\0\0", 8};

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// What an atlas depends on besides the font: the glyph set and the baking settings.
std::uint64_t recipeHash() {
  // Changes to bake() that touch none of these values, such as the gap between glyphs, do not
  // alter this hash and need kBakeVersion raised.
  std::string recipe;
  auto add = [&recipe](std::uint32_t value) { recipe.append(reinterpret_cast<const char*>(&value), sizeof value); };
  add(kBakeVersion);
  add(kPadding);
  add(kAtlasSize);
  for (std::uint32_t c : codepointsToBake()) add(c);
  return fnv1a(recipe);
}

// Written and read as raw memory, so field order, types and byte order are the file format. The
// 8-byte fields come first, which leaves no padding with the usual alignments.
struct Header {
  char magic[8];
  std::uint64_t fontSize;
  std::uint64_t fontHash;
  std::uint64_t recipe;
  float pixelHeight;
  std::int32_t width, height;
  float lineHeight, ascent;
  std::uint32_t glyphCount;
};

struct StoredGlyph {
  std::uint32_t codepoint;
  float values[9];  // uvMin, uvMax, offset, size, advance
};

// Reads trivially copyable values off the front of `bytes`; false when too short.
template <typename T>
bool take(std::string_view& bytes, T& value) {
  if (bytes.size() < sizeof value) return false;
  std::memcpy(&value, bytes.data(), sizeof value);
  bytes.remove_prefix(sizeof value);
  return true;
}

template <typename T>
void put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Where a start looks for the atlases baked ahead: the build's folder, then the
// installed game's (share/skarvel/fonts beside its bin/).
std::vector<std::string> bakedDirectories() {
  std::vector<std::string> directories{SKARVEL_BAKED_FONT_DIR};
  std::error_code error;
  // A program at /opt/game/bin/prog gives /opt/game/share/skarvel/fonts. Where the link cannot be
  // read, just the build's folder is searched.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) directories.push_back((program.parent_path().parent_path() / "share" / "skarvel" / "fonts").string());
  return directories;
}

}  // namespace

FontAtlas::FontAtlas(const std::string& fontFile, float pixelHeight) {
  // The font itself is needed even when a baked atlas exists, since its bytes decide whether that
  // atlas matches.
  const auto data = engine::files::readWhole(fontFile);
  if (data) {
    for (const std::string& directory : bakedDirectories()) {
      const std::string file = bakedFile(directory, fontFile, pixelHeight);
      const auto baked = engine::files::readWhole(file);
      if (!baked) continue;
      if (auto atlas = deserialize(*baked, *data, pixelHeight)) {
        *this = std::move(*atlas);
        return;
      }
      engine::log::info("Renderer: " + file + " was baked from another " + fontFile + "; baking the glyphs again");
    }
    *this = bake(*data, pixelHeight);
  }
  if (empty()) engine::log::error("Renderer: cannot load the font " + fontFile + "; text is not drawn");
}

std::string FontAtlas::bakedFile(const std::string& directory, const std::string& fontFile, float pixelHeight) {
  // "fonts/Sans.ttf" at 48 becomes "Sans-48.sdfatlas". A path without a slash works too, as npos +
  // 1 wraps to 0. Heights that round alike share a name, and deserialize() tells them apart by the
  // exact height.
  std::string stem = fontFile.substr(fontFile.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find_last_of('.'));
  return engine::files::join(directory, stem + "-" + std::to_string(std::lround(pixelHeight)) + ".sdfatlas");
}

std::string FontAtlas::serialize(std::string_view fontBytes, float pixelHeight) const {
  Header header{};
  std::memcpy(header.magic, kMagic.data(), sizeof header.magic);
  header.fontSize = fontBytes.size();
  header.fontHash = fnv1a(fontBytes);
  header.recipe = recipeHash();
  header.pixelHeight = pixelHeight;
  header.width = width_;
  header.height = height_;
  header.lineHeight = lineHeight_;
  header.ascent = ascent_;
  header.glyphCount = static_cast<std::uint32_t>(glyphs_.size());
  std::string out;
  put(out, header);
  // Sorted, so that the same font always gives the same bytes.
  std::vector<std::uint32_t> codepoints;
  for (const auto& [codepoint, glyph] : glyphs_) codepoints.push_back(codepoint);
  std::sort(codepoints.begin(), codepoints.end());
  for (std::uint32_t codepoint : codepoints) {
    const Glyph& g = glyphs_.at(codepoint);
    put(out, StoredGlyph{
                 codepoint,
                 {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y, g.offset.x, g.offset.y, g.size.x, g.size.y, g.advance}});
  }
  out.append(reinterpret_cast<const char*>(pixels_.data()), pixels_.size());
  return out;
}

std::optional<FontAtlas> FontAtlas::deserialize(std::string_view atlasBytes, std::string_view fontBytes,
                                                float pixelHeight) {
  Header header{};
  if (!take(atlasBytes, header) || std::string_view(header.magic, sizeof header.magic) != kMagic) return std::nullopt;
  // The font's hash is compared last because it has to walk the whole font; the cheaper checks
  // rule out most mismatches first.
  if (header.fontSize != fontBytes.size() || header.pixelHeight != pixelHeight || header.recipe != recipeHash() ||
      header.width != kAtlasSize || header.height != kAtlasSize || header.fontHash != fnv1a(fontBytes)) {
    return std::nullopt;
  }
  FontAtlas atlas;
  atlas.width_ = header.width;
  atlas.height_ = header.height;
  atlas.lineHeight_ = header.lineHeight;
  atlas.ascent_ = header.ascent;
  for (std::uint32_t i = 0; i < header.glyphCount; ++i) {
    StoredGlyph stored{};
    if (!take(atlasBytes, stored)) return std::nullopt;
    const float* v = stored.values;
    atlas.glyphs_[stored.codepoint] = Glyph{{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}, v[8]};
  }
  const auto pixelCount = static_cast<std::size_t>(atlas.width_) * static_cast<std::size_t>(atlas.height_);
  // What is left after the glyphs must be exactly the pixels, 1024 * 1024 = 1048576 bytes, so both
  // a cut-off file and one with extra bytes at the end are refused.
  if (atlasBytes.size() != pixelCount || atlas.glyphs_.empty()) return std::nullopt;
  atlas.pixels_.assign(atlasBytes.begin(), atlasBytes.end());
  return atlas;
}

FontAtlas FontAtlas::bake(std::string_view fontBytes, float pixelHeight) {
  FontAtlas atlas;
  const auto* bytes = reinterpret_cast<const unsigned char*>(fontBytes.data());
  stbtt_fontinfo font;
  // stb_truetype is not told the length of the data, so input shorter than a font's 12-byte
  // leading header is turned away here.
  const int offset = fontBytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&font, bytes, offset)) return atlas;
  const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  atlas.ascent_ = static_cast<float>(ascent) * scale;
  // Descent is negative below the baseline, hence the subtraction: 800, -200 and a gap of 90 make
  // 1090 font units, or 52.3 pixels at a scale of 0.048.
  atlas.lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

  atlas.width_ = atlas.height_ = kAtlasSize;
  atlas.pixels_.assign(static_cast<std::size_t>(atlas.width_) * atlas.height_, 0);
  int penX = 1, penY = 1, shelf = 0;
  // One pixel of distance changes the stored value by 128 / 6, about 21.3: 128 on the outline, 64
  // three pixels outside, 0 at the padding's edge.
  const float distanceScale = 128.0f / kPadding;
  for (std::uint32_t codepoint : codepointsToBake()) {
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
    // Index 0 means the font lacks the character. Leaving it out of the table lets glyph()
    // substitute another; space is exempt so that it keeps an advance.
    if (index == 0 && codepoint != 32) continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, kPadding, 128, distanceScale, &w, &h, &xoff, &yoff);
    // A glyph with no outline, such as a space, has no field: it is stored with zero size and its
    // advance alone.
    if (sdf) {
      // Glyphs fill shelves from left to right, one pixel apart. With the pen at 1000, a glyph 30
      // wide would need 1031 of 1024 columns, so it starts a new shelf below the tallest glyph of
      // this one.
      if (penX + w + 1 > atlas.width_) {
        penX = 1;
        penY += shelf + 1;
        shelf = 0;
      }
      if (penY + h + 1 > atlas.height_) {
        stbtt_FreeSDF(sdf, nullptr);
        break;  // atlas full: the rest fall back to the replacement glyph
      }
      // Rows are stored bottom-up so that v grows with y like the world.
      for (int row = 0; row < h; ++row) {
        // With penY 1, the glyph's top row lands in atlas row 1022, whose upper edge is 1023 /
        // 1024, the same value uvMax.y gets below.
        const int atlasRow = atlas.height_ - 1 - (penY + row);
        std::copy_n(sdf + static_cast<std::size_t>(row) * w, w,
                    atlas.pixels_.begin() + static_cast<std::ptrdiff_t>(atlasRow) * atlas.width_ + penX);
      }
      glyph.uvMin = {static_cast<float>(penX) / atlas.width_,
                     static_cast<float>(atlas.height_ - (penY + h)) / atlas.height_};
      glyph.uvMax = {static_cast<float>(penX + w) / atlas.width_,
                     static_cast<float>(atlas.height_ - penY) / atlas.height_};
      // yoff counts downwards from the baseline to the top of the picture, so the bottom is at
      // yoff + h and the sign flips for y up: -30 with a height of 36 gives -6.
      glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      penX += w + 1;
      shelf = std::max(shelf, h);
      stbtt_FreeSDF(sdf, nullptr);
    }
    atlas.glyphs_[codepoint] = glyph;
  }
  return atlas;
}

// Tries the character, then U+FFFD, then '?', and gives null when none was baked. U+FFFD is baked
// last, so an atlas that fills up lacks it and '?' takes over. The pointer refers into this
// atlas's own table.
const FontAtlas::Glyph* FontAtlas::glyph(std::uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find(0xFFFD);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> FontAtlas::decodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or
    // an impossible lead.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29
    // = 0xE9.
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
    // A broken sequence costs one byte, not its full length, so an intact character after it
    // survives: C3 followed by 'A' gives U+FFFD and then 'A'.
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(point);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace desktop
