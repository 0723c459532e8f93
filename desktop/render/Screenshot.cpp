/*
 * Checks that the pixel buffer covers the image's dimensions, then encodes it as a four-channel
 * PNG with stb_image_write.
 */
#include "desktop/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace desktop {

bool writePng(const std::string& path, const Image& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error) *error = "empty image";
    return false;
  }
  // PNG rows run top first; this stb setting is global and stays on afterwards.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
  if (!ok && error) *error = "cannot write " + path;
  return ok != 0;
}

}  // namespace desktop
