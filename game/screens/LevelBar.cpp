/*
 * Stretches three overlaid images along x, each by the share of the range between the bar's two
 * ends that its level fills.
 */
#include "game/screens/LevelBar.h"

#include <algorithm>

void LevelBar::awake() {
  if (_labelNombre) _labelNombre->text = _nombre;
}

float LevelBar::share(float value) const {
  const float span = _maxLevel - _minLevel;
  // A bar without a span counts as empty, which keeps the division below from giving infinity or
  // NaN.
  if (span == 0) return 0;
  // Clamped: a negative scale would mirror the image, one above 1 leave the frame.
  return std::clamp((value - _minLevel) / span, 0.0f, 1.0f);
}

void LevelBar::setLevel(float pCarLevel, float pMaxCarLevel, float pNextLevel) {
  const std::pair<engine::GameObject*, float> images[] = {
      {_imgLevel.get(), pCarLevel}, {_imgNextLevel.get(), pNextLevel}, {_imgMaxLevel.get(), pMaxCarLevel}};
  for (const auto& [image, value] : images) {
    if (image) image->transform().setLocalScale({share(value), 1, 1});
  }
}
