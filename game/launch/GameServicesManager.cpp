/*
 * Wraps the leaderboard service so that callers need not know whether the player is signed in.
 * Reports and the request to open the boards go straight through when signed in; otherwise they
 * sign in first and finish in the callback. The service is looked up afresh on each use, and a
 * missing one is tolerated throughout. Values are rounded and range-checked before any sign-in is
 * attempted.
 */
#include "game/launch/GameServicesManager.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/common/Logger.h"
#include "game/launch/LeaderboardIds.h"
#include "services/interfaces/ServiceLocator.h"

void GameServicesManager::Log(const std::string& message, logType type) {
  Logger::Log("GameServicesManager", message, type);
}

services::ILeaderboardService* GameServicesManager::Service() {
  return services::ServiceLocator::current().leaderboards.get();
}

void GameServicesManager::awake() {
  // A later instance neither replaces the first nor survives a scene load, though it still
  // activates the service.
  if (!instance) {
    instance = this;
    gameObject().world().markSurvivesSceneLoad(gameObject());
  }
  if (services::ILeaderboardService* service = Service()) service->activate(true);
}

void GameServicesManager::Connect(std::function<void(bool)> callback) {
  Log("Connect");
  services::ILeaderboardService* service = Service();
  if (!service) {
    Log("No leaderboard service", logType::warning);
    // Posted, not called directly, so on this path the caller's callback can't run before
    // Connect() has returned.
    engine::mainThread().post([callback] {
      if (callback) callback(false);
    });
    return;
  }
  service->signIn([callback](services::ILeaderboardService::SignInStatus status) {
    Log(std::string("Connection completed: ") + services::signInStatusName(status));
    if (callback) callback(status == services::ILeaderboardService::SignInStatus::Success);
  });
}

void GameServicesManager::OpenLeaderboard() {
  Log("Open Leaderboard");
  services::ILeaderboardService* service = Service();
  if (service && service->isSignedIn()) {
    service->showLeaderboards();
    return;
  }
  Connect([](bool connected) {
    // Looked up again because sign-in finishes later. If it fails, no boards open.
    services::ILeaderboardService* signedIn = Service();
    if (connected && signedIn) signedIn->showLeaderboards();
  });
}

std::optional<int> GameServicesManager::ReportedValue(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double nearest = std::round(value);  // halves away from zero
  // std::round takes halves away from zero, so exact halves are redone through the half value. For
  // 812.5, half is 406.25, which rounds to 406 and doubles to 812; for 813.5, 406.75 rounds to 407
  // and gives 814.
  if (std::fabs(value - std::trunc(value)) == 0.5) nearest = 2.0 * std::round(value / 2.0);
  // Compared as doubles, which hold both int limits exactly. The cast below is undefined behaviour
  // for a value outside them.
  if (nearest < static_cast<double>(std::numeric_limits<int>::min()) ||
      nearest > static_cast<double>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(nearest);
}

void GameServicesManager::reportScore(float score) { ReportRounded(score, LeaderboardIds::leaderboard_best_score); }

void GameServicesManager::reportMaxHighSpeedTime(float seconds) {
  ReportRounded(seconds, LeaderboardIds::leaderboard_max_high_speed_time);
}

void GameServicesManager::reportDistance(float distance) {
  ReportRounded(distance, LeaderboardIds::leaderboard_total_distance);
}

void GameServicesManager::reportOppositeDistance(float distance) {
  ReportRounded(distance, LeaderboardIds::leaderboard_total_opposite_distance);
}

void GameServicesManager::ReportRounded(float value, const std::string& id) {
  const std::optional<int> n = ReportedValue(value);
  if (!n) {
    Log("Not a reportable value for " + id + ": " + std::to_string(value), logType::warning);
    return;
  }
  services::ILeaderboardService* service = Service();
  if (service && service->isSignedIn()) {
    Report(*n, id);
    return;
  }
  engine::Ref<GameServicesManager> self(this);
  // The rounded number and the id are captured by value, since the caller's arguments are gone by
  // the time sign-in answers. A failed sign-in drops the score; it isn't queued for later.
  const int score = *n;
  Connect([self, score, id](bool connected) {
    if (connected && self) self->Report(score, id);
  });
}

void GameServicesManager::Report(int score, const std::string& id) {
  services::ILeaderboardService* service = Service();
  if (!service) return;
  service->reportScore(score, id,
                       [](bool reported) { Log(std::string("Score reported: ") + (reported ? "True" : "False")); });
}
