#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The smaller levels of a mipmapped texture, each half the one before (averages of 2x2
// texels, rounded) down to 1x1. Made here rather than by glGenerateMipmap: a software
// driver compiles shaders for that, which took a good part of a start.
std::vector<MipLevel> mipLevels(int width, int height, int channels, const std::uint8_t* pixels);

}  // namespace desktop
