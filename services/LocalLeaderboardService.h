#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/LeaderboardServiceSettings.h"
#include "services/LeaderboardStore.h"
#include "services/MainThreadTimer.h"
#include "services/WorkerThread.h"
#include "services/interfaces/ILeaderboardService.h"

namespace engine {
class MainThreadQueue;
}

namespace services {

// The leaderboards of the desktop: a local profile that is always signed in once
// asked (unless the settings say otherwise) and the scores kept in the data
// directory's SQLite file. The file is only touched on a thread of the service's own,
// so that no frame waits for it; every answer comes through the main-thread queue of
// the runtime of the call, a frame or more later. A score that finds the file held by
// another program waits and is tried again 10 s later (and whenever the boards are
// shown), as long as the program runs, and a last time as it ends; its answer comes once
// it is stored.
class LocalLeaderboardService : public ILeaderboardService {
 public:
  // As many of each board as the boards' screen and the summary read.
  static constexpr int kShownPerBoard = 10;
  static constexpr std::chrono::seconds kRetryAfter{10};

  LocalLeaderboardService(const std::string& dataDir, LeaderboardServiceSettings settings,
                          int keptPerBoard = LeaderboardStore::kKeptPerBoard,
                          int busyTimeoutMilliseconds = LeaderboardStore::kBusyTimeoutMilliseconds);
  // Makes a last attempt at the scores still waiting, then says what is lost.
  ~LocalLeaderboardService() override;

  void activate(bool debugLogging) override;
  bool isSignedIn() const override { return signedIn_; }
  void signIn(std::function<void(SignInStatus)> done) override;
  void reportScore(int value, const std::string& boardId, std::function<void(bool)> done) override;
  void showLeaderboards() override;

  // What the boards' screen and the run summary read: the best `count` (at most
  // kShownPerBoard) of a board as the file held them after the latest write.
  bool showing() const { return showing_; }
  void closeLeaderboards() { showing_ = false; }
  int timesShown() const { return timesShown_; }
  std::vector<LeaderboardStore::Score> top(const std::string& boardId, int count) const;
  // Sign-ins answered but not yet delivered: a headless program that ends with the
  // run waits for them, so that the reports they hold back are stored.
  int signInsInFlight() const { return *signInsInFlight_; }
  // Waits until every score reported so far has been tried: for the end of a program
  // and for tests, never for a frame.
  void settle();
  // Scores that found the file held by another program, waiting to be stored.
  std::size_t waiting() const;

  LeaderboardServiceSettings& settings() { return settings_; }

 private:
  struct Waiting {
    std::string board;
    int value;
    std::function<void(bool)> done;
    engine::MainThreadQueue* answers;
  };
  template <class F>
  void answerLater(F answer);
  // Worker: stores the waiting scores in order until the file is busy; unless `now`,
  // not before kRetryAfter has passed since it last was.
  void storeWaiting(bool now);
  void refreshShown();
  // Main thread: tries the waiting scores again kRetryAfter from now.
  void retryLater(const std::shared_ptr<bool>& alive);

  LeaderboardServiceSettings settings_;
  std::atomic<bool> debugLogging_ = false;  // the worker logs too
  bool signedIn_ = false;
  bool showing_ = false;
  int timesShown_ = 0;
  // Shared with the answers, which may outlive this service in the queue.
  std::shared_ptr<int> signInsInFlight_ = std::make_shared<int>(0);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  MainThreadTimer retry_;  // the main thread's

  mutable std::mutex mutex_;  // guards shown_ and the count of waiting_
  std::map<std::string, std::vector<LeaderboardStore::Score>> shown_;
  std::size_t waitingCount_ = 0;
  // The worker's own.
  LeaderboardStore store_;
  std::deque<Waiting> waiting_;
  bool ending_ = false;
  std::chrono::steady_clock::time_point nextTry_;
  // Last: its thread ends before what it uses goes.
  WorkerThread worker_;
};

}  // namespace services
