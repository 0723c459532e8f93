#pragma once

#include <string>
#include <vector>

#include "desktop/render/ProceduralImages.h"
#include "engine/core/Math.h"

namespace pixels {

struct Rgb {
  float r, g, b;
  float luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// The colour of one pixel (origin bottom-left), clamped to the image.
Rgb at(const desktop::Image& image, engine::vec2 pixel);
// Mean colour of a square of pixels around a point.
Rgb around(const desktop::Image& image, engine::vec2 pixel, int radius = 4);
// Mean colour of the rectangle [x0, x1) x [y0, y1), given as fractions of the image.
Rgb region(const desktop::Image& image, float x0, float y0, float x1, float y1);
// Standard deviation of the luminance over the image, with its mean.
double luminanceSpread(const desktop::Image& image, double* mean);
// Share of pixels whose colour differs by more than `threshold` (sum of channels).
double changedShare(const desktop::Image& a, const desktop::Image& b, int threshold = 30);
// The images side by side, `columns` to a row, each shrunk by `shrink` (one pixel of
// every shrink x shrink): a contact sheet for a person to compare them.
desktop::Image sheet(const std::vector<desktop::Image>& images, int columns, int shrink);
// Writes the image to the build folder as desktop-NAME.png for a person to look at.
void keep(const desktop::Image& image, const std::string& name);

}  // namespace pixels
