#pragma once

#include "engine/core/Component.h"

// Stand-in for the end-of-run screen until the screens are built: as the real one
// does when it opens, it pays the run's coins into the store and reports the results.
class PlaceholderEndScreen : public engine::Component {
 public:
  void awake() override;
};
