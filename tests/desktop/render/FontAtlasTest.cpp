/*
 * Holds three ways of getting a glyph atlas to one result: loading it at a program's start, baking
 * it from the font and reading it back from stored bytes. One bake at height 48 is made on first
 * use and serves as the reference for the comparisons. The refusal cases then alter the stored
 * bytes, the font or the height of a call already shown to succeed.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/render/FontAtlas.h"
#include "engine/platform/Files.h"

namespace {

using desktop::FontAtlas;

const std::string& fontBytes() {
  static const std::string bytes = engine::files::readWhole(SKARVEL_FONT_FILE).value();
  return bytes;
}

const FontAtlas& freshBake() {
  static const FontAtlas atlas = FontAtlas::bake(fontBytes(), 48);
  return atlas;
}

void expectSameAtlas(const FontAtlas& a, const FontAtlas& b) {
  // A failed ASSERT leaves this helper, not the test that called it. Without this check two empty
  // atlases could pass as the same.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  EXPECT_EQ(a.lineHeight(), b.lineHeight());
  EXPECT_EQ(a.ascent(), b.ascent());
  EXPECT_TRUE(a.pixels() == b.pixels());
  for (std::uint32_t c : {std::uint32_t{'A'}, std::uint32_t{'g'}, std::uint32_t{' '}, 0xF1u, 0x20ACu, 0x17Eu,
                          0x2603u /* not baked: the replacement */}) {
    const FontAtlas::Glyph* x = a.glyph(c);
    const FontAtlas::Glyph* y = b.glyph(c);
    ASSERT_TRUE(x && y) << c;
    EXPECT_EQ(x->uvMin, y->uvMin) << c;
    EXPECT_EQ(x->uvMax, y->uvMax) << c;
    EXPECT_EQ(x->offset, y->offset) << c;
    EXPECT_EQ(x->size, y->size) << c;
    EXPECT_EQ(x->advance, y->advance) << c;
  }
}

TEST(FontAtlas, AStartTakesTheAtlasTheBuildBakedAndItIsTheOneItWouldBakeItself) {
  const std::string baked = FontAtlas::bakedFile(SKARVEL_BAKED_FONT_DIR, SKARVEL_FONT_FILE, 48);
  // The comparison below sees values and not where they came from, so the stored file's presence
  // is checked on its own.
  ASSERT_TRUE(engine::files::exists(baked)) << baked;
  expectSameAtlas(FontAtlas(SKARVEL_FONT_FILE), freshBake());
}

TEST(FontAtlas, StoredBytesComeBackWholeAndOnlyForTheirOwnFontHeightAndGlyphs) {
  const std::string stored = freshBake().serialize(fontBytes(), 48);
  const auto back = FontAtlas::deserialize(stored, fontBytes(), 48);
  ASSERT_TRUE(back);
  expectSameAtlas(*back, freshBake());

  std::string otherFont = fontBytes();
  // XOR with a nonzero value is sure to change the byte, and the length stays, so the size cannot
  // tell this font apart.
  otherFont[otherFont.size() / 2] ^= 0x5A;
  std::string otherMagic = stored;
  otherMagic[0] = 'X';
  struct Case {
    const char* what;
    std::string atlas, font;
    float pixelHeight;
  };
  // Each case departs from the accepted call above in one argument, so a wrong acceptance points
  // at the check for it.
  const Case refused[] = {
      {"another height", stored, fontBytes(), 32},
      {"a font of the same size with other bytes", stored, otherFont, 48},
      {"a font of another size", stored, fontBytes().substr(1), 48},
      {"an atlas cut short", stored.substr(0, stored.size() - 1), fontBytes(), 48},
      {"an atlas cut inside its glyphs", stored.substr(0, 200), fontBytes(), 48},
      {"an atlas with bytes after it", stored + '\0', fontBytes(), 48},
      {"no atlas", "", fontBytes(), 48},
      {"another kind of file", otherMagic, fontBytes(), 48},
  };
  for (const Case& c : refused) EXPECT_FALSE(FontAtlas::deserialize(c.atlas, c.font, c.pixelHeight)) << c.what;
}

TEST(FontAtlas, BytesThatAreNoFontBakeNothing) {
  for (const std::string& bytes : {std::string(), std::string("not a font at all")}) {
    EXPECT_TRUE(FontAtlas::bake(bytes, 48).empty()) << bytes.size() << " bytes";
  }
}

}  // namespace
