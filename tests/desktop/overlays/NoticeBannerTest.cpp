/*
 * Checks that a notice is a white strip with its text, kept to the top of the screen, and that an
 * empty text builds nothing.
 */
#include <gtest/gtest.h>

#include "desktop/overlays/NoticeBanner.h"
#include "desktop/render/FontAtlas.h"

namespace {

TEST(NoticeBanner, AStripAlongTheTopHoldsTheTextAndNothingShowsWithoutOne) {
  const desktop::FontAtlas font(SKARVEL_FONT_FILE);
  ASSERT_FALSE(font.empty());
  EXPECT_TRUE(desktop::noticeBanner(font, "", 1280, 768).vertices.empty());

  const desktop::ScreenQuads banner = desktop::noticeBanner(font, "Saved? No", 1280, 768);
  ASSERT_EQ(banner.runs.size(), 2u);
  EXPECT_EQ(banner.runs[0].texture, desktop::QuadTexture::White);
  EXPECT_EQ(banner.runs[1].texture, desktop::QuadTexture::Font);
  // "Saved? No" has nine characters, one of them a space: 8 quads of 6 vertices make 48.
  EXPECT_EQ(banner.runs[1].count, 6u * 8u);  // a quad for each glyph but the blank
  for (const desktop::QuadVertex& vertex : banner.vertices) {
    // Here y grows upwards, so the strip lies between 729.6 and 768.
    EXPECT_GE(vertex.position.y, 768 * 0.95f);  // all of it in the top twentieth
    EXPECT_LE(vertex.position.y, 768.0f);
    EXPECT_GE(vertex.position.x, 0.0f);
    EXPECT_LE(vertex.position.x, 1280.0f);
  }
}

}  // namespace
