#pragma once

#include "desktop/overlays/FullScreenAdOverlay.h"

namespace services {
class SimulatedAdNetwork;
}

// The simulated ad network's full-screen ads as the desktop overlay shows them.
class DesktopAdSource : public desktop::FullScreenAdOverlay::Source {
 public:
  explicit DesktopAdSource(services::SimulatedAdNetwork& network) : network_(network) {}
  std::optional<desktop::FullScreenAdOverlay::Shown> showing() const override;
  bool closeShowing() override;

 private:
  services::SimulatedAdNetwork& network_;
};
