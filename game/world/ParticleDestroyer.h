#pragma once

#include "engine/core/Component.h"

// Removes a short-lived effect (spark, flames) a fixed time after it appears.
class ParticleDestroyer : public engine::Component {
 public:
  float timeOut = 1.5f;  // seconds of game time, set by the template

  void start() override;
};
