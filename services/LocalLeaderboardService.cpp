/*
 * Decides each outcome during the call, from the settings and the score store, and hands it over
 * later through the main-thread queue. A sign-in takes effect only when its answer is delivered,
 * so a score reported before then is refused. Queued answers share a flag with the service and are
 * dropped, callbacks included, once it is destroyed.
 */
#include "services/LocalLeaderboardService.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

LocalLeaderboardService::LocalLeaderboardService(const std::string& dataDir, LeaderboardServiceSettings settings,
                                                 int keptPerBoard)
    : settings_(settings), store_(engine::files::join(dataDir, LeaderboardStore::kFileName), keptPerBoard) {}

LocalLeaderboardService::~LocalLeaderboardService() { *alive_ = false; }

template <class F>
void LocalLeaderboardService::answerLater(F answer) {
  // The flag is held by shared pointer because it must be readable after the service, and the this
  // inside the answer, are gone.
  engine::mainThread().post([alive = alive_, answer = std::move(answer)]() mutable {
    if (*alive) answer();
  });
}

void LocalLeaderboardService::activate(bool debugLogging) {
  debugLogging_ = debugLogging;
  if (debugLogging_) engine::log::info("Leaderboards: local service active, scores in " + store_.path());
}

void LocalLeaderboardService::signIn(std::function<void(SignInStatus)> done) {
  // Taken now, so a later change of the settings does not alter a sign-in under way.
  const SignInStatus status = settings_.signIn;
  ++*signInsInFlight_;
  answerLater([this, status, done = std::move(done)] {
    // Counted down before the callback, which therefore no longer sees its own sign-in as in
    // flight.
    --*signInsInFlight_;
    signedIn_ = status == SignInStatus::Success;
    if (done) done(status);
  });
}

void LocalLeaderboardService::reportScore(int value, const std::string& boardId, std::function<void(bool)> done) {
  // The order matters: without a sign-in, or with reports set to fail, the store is not touched.
  const bool reported = signedIn_ && settings_.reportsSucceed && store_.add(boardId, value);
  if (debugLogging_) {
    engine::log::info("Leaderboards: " + boardId + " " + std::to_string(value) +
                      (reported ? " stored" : " not stored"));
  }
  answerLater([reported, done = std::move(done)] {
    if (done) done(reported);
  });
}

void LocalLeaderboardService::showLeaderboards() {
  showing_ = true;
  ++timesShown_;
  engine::log::info("Leaderboards: shown");
}

}  // namespace services
