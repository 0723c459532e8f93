/*
 * Same scheme as the health bar: "_Width" holds the clamped fill, and a missing material reads as
 * 0.
 */
#include "game/hud/LevelBarNitro.h"

#include <algorithm>

float LevelBarNitro::health() const { return _NitroBar ? _NitroBar->getFloat("_Width") : 0; }

void LevelBarNitro::health(float value) {
  if (_NitroBar) _NitroBar->setFloat("_Width", std::clamp(value, 0.0f, 1.0f));
}
