#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

// On the in-run screen: the driving controls are seen only while the player drives by
// pointer (engine::Input::pointerDriving: a key or a pad hides them, a touch or a click
// shows them again); hidden, they still take the touches by which keys, pads, scripts
// and the autopilot press them. Each lights while a touch rests on it, whoever put it
// there.
class TouchControlsLook : public engine::Component {
 public:
  // Set by the scene: the controls, each with its background sprite on its own object.
  std::vector<engine::Ref<engine::GameObject>> controls;
  std::uint32_t layerMask = 0;  // the screen's layer
  float rayLength = 20;

  void start() override;
  void lateUpdate() override;

  // The background of a control lit by a touch.
  static engine::vec4 litColour(const engine::vec4& colour);

 private:
  struct Look {
    engine::Ref<engine::GameObject> control;
    engine::Ref<engine::SpriteRenderer> background;
    engine::vec4 colour{1};
    std::vector<engine::Ref<engine::Component>> parts;  // what is drawn of it
  };
  void show(bool shown);

  std::vector<Look> looks_;
  bool shown_ = true;
  engine::Ref<engine::Camera> camera_;              // the "GUI Camera"
  std::vector<const engine::GameObject*> touched_;  // scratch of lateUpdate()
};
