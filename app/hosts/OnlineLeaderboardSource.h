#pragma once

#include <string>
#include <vector>

#include "app/hosts/DesktopLeaderboardSource.h"
#include "desktop/overlays/LeaderboardOverlay.h"

namespace services {
class IOnlineBoards;
class LocalLeaderboardService;
}  // namespace services

// The boards as the desktop overlay shows them: the online top ten of each board with
// the player's own place when the online boards are chosen and the server answers,
// else the local boards, saying that they are the local ones only and why. Fresh
// standings are asked for as the boards open.
class OnlineLeaderboardSource : public desktop::LeaderboardOverlay::Source {
 public:
  // `online` null: the local boards only.
  OnlineLeaderboardSource(services::LocalLeaderboardService& local, services::IOnlineBoards* online)
      : local_(local), online_(online) {}
  bool showing() const override { return local_.showing(); }
  std::vector<desktop::LeaderboardOverlay::Board> boards() const override;
  std::vector<std::string> notes() const override;
  void close() override { local_.close(); }

 private:
  // Why the local boards are shown, or "" when the online ones are.
  std::string localBecause() const;
  void refreshOnOpening() const;

  DesktopLeaderboardSource local_;
  services::IOnlineBoards* online_;
  mutable int refreshedFor_ = -1;
};
