#pragma once

#include <nlohmann/json.hpp>

namespace services {
class LocalLeaderboardService;
}

// The best value stored on each of the game's four boards, by board id; null for a
// board without results.
nlohmann::ordered_json leaderboardBests(services::LocalLeaderboardService& service);
