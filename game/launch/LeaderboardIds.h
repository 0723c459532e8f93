#pragma once

#include <string>

#include "game/common/Common.h"

// The identifiers the leaderboard service knows the game's boards and achievements
// by. The local service takes them as they are.
class LeaderboardIds {
 public:
  LeaderboardIds() = delete;

  static inline const std::string leaderboard_best_score = Common::IDLeaderBoardScore;
  static inline const std::string leaderboard_max_high_speed_time = Common::IDLeaderBoardMaxHighSpeedTime;
  static inline const std::string leaderboard_total_distance = Common::IDLeaderBoardDistance;
  static inline const std::string leaderboard_total_opposite_distance = Common::IDLeaderBoardOppositeDistance;

  // Set up with the boards; the game never unlocks them.
  static inline const std::string achievement_achievement_1 = "achievement_achievement_1";
  static inline const std::string achievement_achievement_2 = "achievement_achievement_2";
  static inline const std::string achievement_achievement_3 = "achievement_achievement_3";
  static inline const std::string achievement_achievement_4 = "achievement_achievement_4";
  static inline const std::string achievement_achievement_5 = "achievement_achievement_5";
};
