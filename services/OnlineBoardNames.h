#pragma once

#include <array>
#include <string>

namespace services {

// A board as the game knows it and as the online server names it in its addresses
// and its JSON (a run's claim is keyed by these names).
struct OnlineBoardName {
  const char* boardId;
  const char* serverName;
};

// In the order a run reports them: score, high speed, distance, opposite distance.
inline constexpr std::array<OnlineBoardName, 4> kOnlineBoards{{
    {"leaderboard_best_score", "score"},
    {"leaderboard_max_high_speed_time", "maxHighSpeedTime"},
    {"leaderboard_total_distance", "distance"},
    {"leaderboard_total_opposite_distance", "oppositeDistance"},
}};

// The server's name of a board id; "" for a board the server does not keep.
std::string serverBoardName(const std::string& boardId);

}  // namespace services
