#pragma once

#include <string>

#include "desktop/render/ProceduralImages.h"

namespace desktop {

// Writes an image (bottom row first, as GL reads it) as a PNG; false with the reason
// in `error` when the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string* error);

}  // namespace desktop
