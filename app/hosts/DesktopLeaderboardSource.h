#pragma once

#include <string>
#include <vector>

#include "desktop/overlays/LeaderboardOverlay.h"

namespace services {
class LocalLeaderboardService;
}

// The local leaderboards as the desktop overlay shows them: the game's four boards
// with captions and numbers a player reads at a glance.
class DesktopLeaderboardSource : public desktop::LeaderboardOverlay::Source {
 public:
  explicit DesktopLeaderboardSource(services::LocalLeaderboardService& service) : service_(service) {}
  bool showing() const override;
  std::vector<desktop::LeaderboardOverlay::Board> boards() const override;
  void close() override;

  // How a board's value reads: "12,345", "42 s", "3.5 km".
  static std::string shown(const std::string& boardId, long long value);

 private:
  services::LocalLeaderboardService& service_;
  // Read once each time the boards open, not every frame they are drawn.
  mutable std::vector<desktop::LeaderboardOverlay::Board> boards_;
  mutable int readFor_ = -1;
};
