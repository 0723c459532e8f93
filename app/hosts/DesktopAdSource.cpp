/*
 * Passes the ad network's showing ad to the overlay in the overlay's own type, and its close
 * request back.
 */
#include "app/hosts/DesktopAdSource.h"

#include "services/SimulatedAdNetwork.h"

std::optional<desktop::FullScreenAdOverlay::Shown> DesktopAdSource::showing() const {
  const auto ad = network_.showing();
  if (!ad) return std::nullopt;
  return desktop::FullScreenAdOverlay::Shown{ad->format, ad->secondsLeft, ad->canClose};
}

bool DesktopAdSource::closeShowing() { return network_.closeShowing(); }
