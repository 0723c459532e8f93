#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"

// One of the car selection's three bars: the car's level, the level after the next
// purchase and the level at full upgrade, as three overlaid images stretched along x.
class LevelBar : public engine::Component {
 public:
  // All set by the scene; the content checks that the two ends differ.
  std::string _nombre;
  float _minLevel = 0;
  float _maxLevel = 1;
  engine::Ref<engine::GameObject> _imgLevel;
  engine::Ref<engine::GameObject> _imgNextLevel;
  engine::Ref<engine::GameObject> _imgMaxLevel;
  engine::Ref<engine::TextMesh> _labelNombre;

  void awake() override;
  void setLevel(float pCarLevel, float pMaxCarLevel, float pNextLevel);

  // The share of the bar a value fills, 0 … 1.
  float share(float value) const;
};
