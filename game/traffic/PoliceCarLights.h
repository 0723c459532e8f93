#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Renderers.h"

// Flashes a police car's two roof lights together, in a fixed rhythm, while enabled.
class PoliceCarLights : public engine::Component {
 public:
  engine::Ref<engine::Light> _TopRed;   // set by the template
  engine::Ref<engine::Light> _TopBlue;  // set by the template

  void onEnable() override;
  void onDisable() override;

 private:
  engine::Task flash(engine::Ref<engine::Light> light);
};
