#pragma once

#include <optional>
#include <string>

#include "services/interfaces/ILeaderboardService.h"

namespace services {

// How the local leaderboard service answers, so that trials and tests can make the
// sign-in or the reports fail. Read from a JSON file of the data directory, every
// member optional.
struct LeaderboardServiceSettings {
  static constexpr const char* kFileName = "leaderboard_service.json";

  // "sign_in": "ok", "fail" or "cancel"
  ILeaderboardService::SignInStatus signIn = ILeaderboardService::SignInStatus::Success;
  bool reportsSucceed = true;  // "report": "ok" or "fail"

  // A missing file gives the defaults; a file that cannot be used gives none and a
  // message naming the file and the member.
  static std::optional<LeaderboardServiceSettings> load(const std::string& path, std::string* error);
};

}  // namespace services
