/*
 * Runs the local leaderboards with all database work on one worker thread. reportScore() hands a
 * score to the worker, storeWaiting() writes the waiting ones in order, and refreshShown() then
 * copies the best of each board into shown_, which top() reads under mutex_ without touching the
 * file. Answers return through the main-thread queue and check alive_ before they touch the
 * service or call back.
 */
#include "services/LocalLeaderboardService.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

LocalLeaderboardService::LocalLeaderboardService(const std::string& dataDir, LeaderboardServiceSettings settings,
                                                 int keptPerBoard, int busyTimeoutMilliseconds)
    : settings_(settings),
      store_(engine::files::join(dataDir, LeaderboardStore::kFileName), keptPerBoard, busyTimeoutMilliseconds) {
  // Loads the scores of earlier runs; until this is done top() returns nothing.
  worker_.post([this] { refreshShown(); });
}

LocalLeaderboardService::~LocalLeaderboardService() {
  *alive_ = false;
  // Runs on the worker because the store and waiting_ are its own, and blocks so that the members
  // outlive the last attempt.
  worker_.runAndWait([this] {
    ending_ = true;  // the queue of the answers may be gone with its runtime
    storeWaiting(true);
    if (!waiting_.empty()) {
      engine::log::error("Leaderboards: " + std::to_string(waiting_.size()) +
                         " scores were not stored: " + store_.path() + " stayed held by another program");
    }
  });
}

template <class F>
void LocalLeaderboardService::answerLater(F answer) {
  // The shared flag is copied into the answer, so it can still be read after the service is gone.
  engine::mainThread().post([alive = alive_, answer = std::move(answer)]() mutable {
    if (*alive) answer();
  });
}

void LocalLeaderboardService::activate(bool debugLogging) {
  debugLogging_ = debugLogging;
  if (debugLogging_) engine::log::info("Leaderboards: local service active, scores in " + store_.path());
}

void LocalLeaderboardService::signIn(std::function<void(SignInStatus)> done) {
  const SignInStatus status = settings_.signIn;
  ++*signInsInFlight_;
  // signedIn_ is set before the callback, so a score reported from inside it is accepted.
  answerLater([this, status, done = std::move(done)] {
    --*signInsInFlight_;
    signedIn_ = status == SignInStatus::Success;
    if (done) done(status);
  });
}

void LocalLeaderboardService::reportScore(int value, const std::string& boardId, std::function<void(bool)> done) {
  if (!signedIn_ || !settings_.reportsSucceed) {
    if (debugLogging_) engine::log::info("Leaderboards: " + boardId + " " + std::to_string(value) + " not stored");
    // Even a refusal goes through the queue, so the callback never runs inside reportScore().
    answerLater([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  {
    // Counted before the post: the worker could otherwise lower the unsigned count before it was
    // raised.
    std::lock_guard lock(mutex_);
    ++waitingCount_;
  }
  // The queue is taken here, on the caller's side, so that the answer returns to the runtime that
  // reported the score.
  worker_.post([this, waiting = Waiting{boardId, value, std::move(done), &engine::mainThread()}]() mutable {
    waiting_.push_back(std::move(waiting));
    storeWaiting(false);
  });
}

void LocalLeaderboardService::storeWaiting(bool now) {
  // Each try at a held file waits out the busy timeout: not again for every report.
  const auto clock = std::chrono::steady_clock::now();
  // After a busy try at 0 s, a report at 3 s only joins the queue; one at 10 s or later tries the
  // file again.
  if (!now && clock < nextTry_) return;
  bool stored = false;
  while (!waiting_.empty()) {
    Waiting& next = waiting_.front();
    const LeaderboardStore::Added added = store_.add(next.board, next.value);
    // A busy file leaves the score at the front, so the order holds; a stored or failed one is
    // answered and removed.
    if (added == LeaderboardStore::Added::Busy) {
      nextTry_ = std::chrono::steady_clock::now() + kRetryAfter;
      // retry_ belongs to the main thread, so the worker only asks for the retry there.
      if (!ending_) next.answers->post([this, alive = alive_] { retryLater(alive); });
      break;
    }
    const bool reported = added == LeaderboardStore::Added::Stored;
    stored = stored || reported;
    if (debugLogging_) {
      engine::log::info("Leaderboards: " + next.board + " " + std::to_string(next.value) +
                        (reported ? " stored" : " not stored"));
    }
    if (!ending_) {
      next.answers->post([alive = alive_, done = std::move(next.done), reported] {
        if (*alive && done) done(reported);
      });
    }
    waiting_.pop_front();
    std::lock_guard lock(mutex_);
    --waitingCount_;
  }
  // Once for the whole batch, and only if the file gained a score.
  if (stored) refreshShown();
}

void LocalLeaderboardService::retryLater(const std::shared_ptr<bool>& alive) {
  if (!*alive) return;
  retry_.schedule(static_cast<double>(kRetryAfter.count()), [this, alive] {
    if (*alive) worker_.post([this] { storeWaiting(true); });
  });
}

void LocalLeaderboardService::refreshShown() {
  // Read before taking the lock, so that top() never waits for the file.
  auto boards = store_.tops(kShownPerBoard);
  std::lock_guard lock(mutex_);
  shown_ = std::move(boards);
}

std::vector<LeaderboardStore::Score> LocalLeaderboardService::top(const std::string& boardId, int count) const {
  std::lock_guard lock(mutex_);
  const auto board = shown_.find(boardId);
  if (board == shown_.end()) return {};
  const auto& scores = board->second;
  // With 10 scores held, a count of 25 gives 10 and a negative one gives none.
  return {scores.begin(), scores.begin() + std::clamp<std::ptrdiff_t>(count, 0, std::ssize(scores))};
}

void LocalLeaderboardService::settle() {
  // The empty task runs after those already queued, so its end means they have all been tried.
  worker_.runAndWait([] {});
}

std::size_t LocalLeaderboardService::waiting() const {
  std::lock_guard lock(mutex_);
  return waitingCount_;
}

void LocalLeaderboardService::showLeaderboards() {
  showing_ = true;
  ++timesShown_;
  engine::log::info("Leaderboards: shown");
  worker_.post([this] { storeWaiting(true); });  // a score kept waiting may get in now
}

}  // namespace services
