#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // bottom row first
};

// The named pictures that sprites can ask for, drawn in code: "glass_cracked" (the
// screen glass after a cow hits it) and "particle" (a soft round dot). An unknown name
// gives an empty image: the sprite is then drawn in its plain colour.
class ProceduralImages {
 public:
  static Image make(const std::string& name);
  static Image crackedGlass(int size, std::uint32_t seed);
  static Image softDot(int size);
};

}  // namespace desktop
