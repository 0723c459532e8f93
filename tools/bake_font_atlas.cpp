// Bakes the glyph atlas of a font at build time, so that a start only reads it:
//   bake_font_atlas FONT_FILE PIXEL_HEIGHT OUT_DIRECTORY
#include <iostream>
#include <string>

#include "desktop/render/FontAtlas.h"
#include "engine/platform/Files.h"

// Returns 2 for a wrong number of arguments and 1 when the font cannot be read, baked or written.
// The output is touched only once the atlas is baked.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: bake_font_atlas FONT_FILE PIXEL_HEIGHT OUT_DIRECTORY\n";
    return 2;
  }
  const std::string fontFile = argv[1], directory = argv[3];
  const float pixelHeight = std::stof(argv[2]);
  const auto font = engine::files::readWhole(fontFile);
  if (!font) {
    std::cerr << "bake_font_atlas: cannot read " << fontFile << "\n";
    return 1;
  }
  const desktop::FontAtlas atlas = desktop::FontAtlas::bake(*font, pixelHeight);
  // Bytes that were read but give no glyphs show up only here, as an empty atlas.
  if (atlas.empty()) {
    std::cerr << "bake_font_atlas: " << fontFile << " is not a font\n";
    return 1;
  }
  std::string error;
  const std::string out = desktop::FontAtlas::bakedFile(directory, fontFile, pixelHeight);
  // The order matters: the write is tried only once the directory is there.
  if (!engine::files::makeDirectories(directory) ||
      !engine::files::writeAtomically(out, atlas.serialize(*font, pixelHeight), &error)) {
    std::cerr << "bake_font_atlas: cannot write " << out << ": " << error << "\n";
    return 1;
  }
  return 0;
}
