#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace leaderboard_server {

// The four boards: the game's ids and the names the server gives them in its addresses
// and answers, in the order a claim is compared.
struct Board {
  const char* name;    // "score"
  const char* gameId;  // "leaderboard_best_score"
  const char* column;  // the runs table's
};
inline constexpr std::array<Board, 4> kBoards{{
    {"score", "leaderboard_best_score", "score"},
    {"distance", "leaderboard_total_distance", "distance"},
    {"oppositeDistance", "leaderboard_total_opposite_distance", "opposite_distance"},
    {"maxHighSpeedTime", "leaderboard_max_high_speed_time", "max_high_speed_time"},
}};
const Board* boardNamed(std::string_view name);

// A run as the game's own program re-played it, read from its summary.
struct VerifiedRun {
  std::array<long long, 4> values{};  // by kBoards
  std::string mode;
  bool night = false;
  int car = 0;
  int engine = 0, handling = 0, brake = 0;  // the car's upgrade levels
};

// What a re-play's summary says, or none with `problem` set: a summary that is not
// JSON, nests too deeply, or lacks the run. A run that reported nothing says so.
std::optional<VerifiedRun> readVerifiedRun(std::string_view summary, std::string* problem);

}  // namespace leaderboard_server
