#pragma once

#include <string>

#include "game/common/GameEnums.h"

// Fixed constants of the game; never instantiated.
class Common {
 public:
  Common() = delete;

  static constexpr float cCoeficienteVelocidad = 2.0f;
  static constexpr float cCoeficienteUpgrade = 0.05f;
  static constexpr int cMaxUpgrade = 3;
  static constexpr int revive_coins = 10000;

  static inline const std::string IDLeaderBoardScore = "leaderboard_best_score";
  static inline const std::string IDLeaderBoardDistance = "leaderboard_total_distance";
  static inline const std::string IDLeaderBoardMaxHighSpeedTime = "leaderboard_max_high_speed_time";
  static inline const std::string IDLeaderBoardOppositeDistance = "leaderboard_total_opposite_distance";

  // The game's listing page; a setting ("urlRate" in the preferences) that defaults
  // to the page of the application package.
  static std::string urlRate();

  // The three input schemes offered to the player (1, 2 = default, 3).
  static sInputMode inputScheme(int scheme);
  // 1..3 for a pair that is one of the schemes, 0 otherwise.
  static int inputSchemeOf(const sInputMode& mode);
};
