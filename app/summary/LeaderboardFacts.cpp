/*
 * Asks the local service for the top entry of each board and gathers the values in one object,
 * whose keys keep the order of the list below.
 */
#include "app/summary/LeaderboardFacts.h"

#include "game/launch/LeaderboardIds.h"
#include "services/LocalLeaderboardService.h"

nlohmann::ordered_json leaderboardBests(services::LocalLeaderboardService& service) {
  nlohmann::ordered_json bests = nlohmann::ordered_json::object();
  for (const std::string* id :
       {&LeaderboardIds::leaderboard_best_score, &LeaderboardIds::leaderboard_max_high_speed_time,
        &LeaderboardIds::leaderboard_total_distance, &LeaderboardIds::leaderboard_total_opposite_distance}) {
    const auto best = service.top(*id, 1);
    // A default-made JSON value is null, which tells an empty board from a best of 0.
    bests[*id] = best.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(best.front().value);
  }
  return bests;
}
