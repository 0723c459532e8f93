/*
 * Gives the overlay the local leaderboards as ready-made text. One table sets which boards there
 * are, their order and their captions; boards() walks it, asks the service for the top scores of
 * each and formats them with rank() and shown(). The result is kept until the service's count of
 * showings changes.
 */
#include "app/hosts/DesktopLeaderboardSource.h"

#include "game/common/NumberFormat.h"
#include "game/launch/LeaderboardIds.h"
#include "services/LocalLeaderboardService.h"

namespace {
struct BoardLook {
  const std::string& id;
  const char* caption;
};
const BoardLook kBoards[] = {
    {LeaderboardIds::leaderboard_best_score, "Best score"},
    {LeaderboardIds::leaderboard_max_high_speed_time, "Longest high-speed streak"},
    {LeaderboardIds::leaderboard_total_distance, "Distance"},
    {LeaderboardIds::leaderboard_total_opposite_distance, "Opposite-lane distance"},
};
}  // namespace

std::string DesktopLeaderboardSource::shown(const std::string& boardId, long long value) {
  if (boardId == LeaderboardIds::leaderboard_max_high_speed_time)
    return NumberFormat::n0(static_cast<double>(value)) + " s";
  // Distances are kept in metres; the HUD shows kilometres.
  if (boardId == LeaderboardIds::leaderboard_total_distance ||
      boardId == LeaderboardIds::leaderboard_total_opposite_distance) {
    // Converted before dividing, to keep the fraction: 3500 m reads "3.5 km", where whole-number
    // division would give 3.
    return NumberFormat::n1(static_cast<double>(value) / 1000) + " km";
  }
  return NumberFormat::n0(static_cast<double>(value));
}

const std::vector<std::string>& DesktopLeaderboardSource::boardIds() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // good.
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> all;
    for (const BoardLook& look : kBoards) all.push_back(look.id);
    return all;
  }();
  return ids;
}

std::string DesktopLeaderboardSource::caption(const std::string& boardId) {
  for (const BoardLook& look : kBoards) {
    if (look.id == boardId) return look.caption;
  }
  // An id outside the table is its own caption.
  return boardId;
}

std::string DesktopLeaderboardSource::rank(long long rank) { return NumberFormat::n0(static_cast<double>(rank)) + "."; }

int DesktopLeaderboardSource::timesShown() const { return service_.timesShown(); }

bool DesktopLeaderboardSource::showing() const { return service_.showing(); }

void DesktopLeaderboardSource::close() { service_.closeLeaderboards(); }

std::vector<desktop::LeaderboardOverlay::Board> DesktopLeaderboardSource::boards() const {
  // The overlay may ask on every frame; while the count stands still it gets the kept boards, so a
  // score added meanwhile shows only after the count changes.
  if (readFor_ == service_.timesShown()) return boards_;
  boards_.clear();
  for (const BoardLook& look : kBoards) {
    desktop::LeaderboardOverlay::Board board{look.caption, {}, {}};
    for (const auto& score : service_.top(look.id, desktop::LeaderboardOverlay::kRowsShown)) {
      // The place is the number of rows already there plus one, so the first is "1." and equal
      // scores still get successive places.
      board.rows.push_back({rank(static_cast<long long>(board.rows.size()) + 1), "", shown(look.id, score.value)});
    }
    boards_.push_back(std::move(board));
  }
  readFor_ = service_.timesShown();
  return boards_;
}
