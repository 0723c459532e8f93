#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/common/ScreenScale.h"

// Day or night for the next run; the first time, the input selection comes before it.
class GuiTimeSelection : public engine::Component {
 public:
  static constexpr float cRayLength = 10;
  std::uint32_t Layer = engine::kDefaultRaycastLayers;  // the buttons' layers; set by the scene

  void awake() override;
  void update() override;

 private:
  void OnPointerDown(const std::string& name);
  static void openNextScene(bool night);
  ScreenScale _scale;
};
