/*
 * Answers the overlay from the server's standings or from the local boards; localBecause()
 * decides, and boards() and notes() both follow it.
 */
#include "app/hosts/OnlineLeaderboardSource.h"

#include "game/common/Configuration.h"
#include "services/interfaces/IOnlineBoards.h"

namespace {
using Row = desktop::LeaderboardOverlay::Row;

Row rowOf(const std::string& boardId, const services::IOnlineBoards::Entry& entry, bool own) {
  return {DesktopLeaderboardSource::rank(entry.rank), entry.name, DesktopLeaderboardSource::shown(boardId, entry.value),
          own};
}
}  // namespace

// Called with every boards(), but acts only when the count of showings has changed. The count is
// noted even with the online boards off, so switching them on asks nothing until the next opening.
void OnlineLeaderboardSource::refreshOnOpening() const {
  if (refreshedFor_ == local_.timesShown()) return;
  refreshedFor_ = local_.timesShown();
  if (online_ && Configuration::Instance().getOnlineBoards()) online_->refresh();
}

// The first reason that applies is told, the player's own choices before the server's state.
std::string OnlineLeaderboardSource::localBecause() const {
  const Configuration& configuration = Configuration::Instance();
  if (!configuration.hasLeaderboardServer()) return "no online server chosen";
  if (!configuration.getOnlineBoards()) return "the online boards are switched off in the options";
  if (!online_ || !online_->reachable()) return "the server cannot be reached";
  if (online_->standings().empty()) return "the server has not answered yet";
  return "";
}

std::vector<desktop::LeaderboardOverlay::Board> OnlineLeaderboardSource::boards() const {
  refreshOnOpening();
  if (!localBecause().empty()) return local_.boards();
  const std::vector<services::IOnlineBoards::Standing> standings = online_->standings();
  std::vector<desktop::LeaderboardOverlay::Board> boards;
  // The local ids set the boards and their order; one without a standing from the server stays,
  // with no rows.
  for (const std::string& id : DesktopLeaderboardSource::boardIds()) {
    desktop::LeaderboardOverlay::Board board{DesktopLeaderboardSource::caption(id), {}, {}};
    for (const services::IOnlineBoards::Standing& standing : standings) {
      if (standing.boardId != id) continue;
      bool ownAmongThem = false;
      for (const services::IOnlineBoards::Entry& entry : standing.top) {
        if (board.rows.size() == static_cast<std::size_t>(desktop::LeaderboardOverlay::kRowsShown)) break;
        // Rank and name must both match for a row to be marked as the player's.
        const bool own = standing.own && standing.own->rank == entry.rank && standing.own->name == entry.name;
        ownAmongThem = ownAmongThem || own;
        board.rows.push_back(rowOf(id, entry, own));
      }
      // A place below the rows shown goes in a row of its own; one already among them is not
      // repeated.
      if (standing.own && !ownAmongThem) board.own = rowOf(id, *standing.own, true);
    }
    boards.push_back(std::move(board));
  }
  return boards;
}

std::vector<std::string> OnlineLeaderboardSource::notes() const {
  std::vector<std::string> notes;
  const std::string because = localBecause();
  notes.push_back(because.empty() ? "ONLINE BOARDS" : "LOCAL BOARDS ONLY: " + because);
  if (const int waiting = online_ ? online_->waitingSubmissions() : 0; waiting > 0)
    notes.push_back(std::to_string(waiting) + (waiting == 1 ? " run waits" : " runs wait") + " to be sent");
  return notes;
}
