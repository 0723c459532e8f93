/*
 * Translates board ids into server names by scanning kOnlineBoards for an exact match.
 */
#include "services/OnlineBoardNames.h"

namespace services {

std::string serverBoardName(const std::string& boardId) {
  for (const OnlineBoardName& board : kOnlineBoards) {
    if (boardId == board.boardId) return board.serverName;
  }
  return "";
}

}  // namespace services
