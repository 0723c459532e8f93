#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

// Press feedback of a button: while a touch is on it the button grows a little and
// takes the pressed tint at once, and eases back when the touch leaves.
class ButtonEffect : public engine::Component {
 public:
  static constexpr float cRayLength = 20;
  static constexpr float cPressedRate = 100;  // per second of frame time
  static constexpr float cReleasedRate = 5;   // per second of frame time
  static constexpr float cSettled = 1e-10f;   // squared distance that counts as there

  std::uint32_t _layer = 0;  // kept for the scenes; the press test sees every layer
  engine::vec4 _ColorPressed{0, 1, 0, 1};
  engine::vec4 _ColorReleased{1, 1, 1, 1};
  // The sprites tinted, set by the scene; when empty, the first direct child tagged
  // "ButtonEffect" with a sprite.
  std::vector<engine::Ref<engine::SpriteRenderer>> _ButtonRenders;
  float _scaleFactor = 0.02f;

  void awake() override;
  void update() override;

  bool isPressed() const { return pressed; }

 private:
  // Whether the last touch of this frame is on this button.
  bool touchedNow() const;
  float stepFactor() const;

  engine::vec4 _colorTo{1};
  engine::vec3 _scaleTo{1};
  engine::vec3 _originalScale{1};
  bool pressed = false;
  engine::Ref<engine::Camera> _camera;
  bool _changeColor = true;
};
