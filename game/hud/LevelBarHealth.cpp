/*
 * Keeps the bar's fill in the material's "_Width", clamped to 0..1; without a material it reads 0
 * and writes nothing.
 */
#include "game/hud/LevelBarHealth.h"

#include <algorithm>

float LevelBarHealth::health() const { return _healthBar ? _healthBar->getFloat("_Width") : 0; }

void LevelBarHealth::health(float value) {
  if (_healthBar) _healthBar->setFloat("_Width", std::clamp(value, 0.0f, 1.0f));
}
