/*
 * Notes each reported value on its way to the wrapped service, so that latest() can list them once
 * the run is over.
 */
#include "app/summary/ReportedScores.h"

#include "game/launch/LeaderboardIds.h"

void ReportedScores::reportScore(int value, const std::string& boardId, std::function<void(bool)> done) {
  // Kept whatever the service answers, and a later lower value replaces a higher one.
  latest_[boardId] = value;
  inner_->reportScore(value, boardId, std::move(done));
}

nlohmann::ordered_json ReportedScores::latest() const {
  if (latest_.empty()) return nullptr;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const std::string* id :
       {&LeaderboardIds::leaderboard_best_score, &LeaderboardIds::leaderboard_max_high_speed_time,
        &LeaderboardIds::leaderboard_total_distance, &LeaderboardIds::leaderboard_total_opposite_distance}) {
    // Looked up in the list's order, since the map itself sorts by id.
    if (const auto found = latest_.find(*id); found != latest_.end()) values[*id] = found->second;
  }
  return values;
}
