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
  std::vector<std::string> notes() const override { return {}; }
  void close() override;
  int timesShown() const;

  // How a board's value reads: "12,345", "42 s", "3.5 km".
  static std::string shown(const std::string& boardId, long long value);
  // The game's four boards in the order shown, and what each ranks in the player's words.
  static const std::vector<std::string>& boardIds();
  static std::string caption(const std::string& boardId);
  // A place on a board as shown: "1.", "1,204.".
  static std::string rank(long long rank);

 private:
  services::LocalLeaderboardService& service_;
  // Read once each time the boards open, not every frame they are drawn.
  mutable std::vector<desktop::LeaderboardOverlay::Board> boards_;
  mutable int readFor_ = -1;
};
