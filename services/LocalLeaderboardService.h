#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/LeaderboardServiceSettings.h"
#include "services/LeaderboardStore.h"
#include "services/interfaces/ILeaderboardService.h"

namespace services {

// The leaderboards of the desktop: a local profile that is always signed in once
// asked (unless the settings say otherwise) and the scores kept in the data
// directory's SQLite file. Scores are stored at the call; every answer comes through
// the main-thread queue, on the next frame.
class LocalLeaderboardService : public ILeaderboardService {
 public:
  LocalLeaderboardService(const std::string& dataDir, LeaderboardServiceSettings settings,
                          int keptPerBoard = LeaderboardStore::kKeptPerBoard);
  ~LocalLeaderboardService() override;

  void activate(bool debugLogging) override;
  bool isSignedIn() const override { return signedIn_; }
  void signIn(std::function<void(SignInStatus)> done) override;
  void reportScore(int value, const std::string& boardId, std::function<void(bool)> done) override;
  void showLeaderboards() override;

  // What the boards' screen and the run summary read.
  bool showing() const { return showing_; }
  void closeLeaderboards() { showing_ = false; }
  int timesShown() const { return timesShown_; }
  std::vector<LeaderboardStore::Score> top(const std::string& boardId, int count) { return store_.top(boardId, count); }
  // Sign-ins answered but not yet delivered: a headless program that ends with the
  // run waits for them, so that the reports they hold back are stored.
  int signInsInFlight() const { return *signInsInFlight_; }

  LeaderboardServiceSettings& settings() { return settings_; }

 private:
  template <class F>
  void answerLater(F answer);

  LeaderboardServiceSettings settings_;
  LeaderboardStore store_;
  bool debugLogging_ = false;
  bool signedIn_ = false;
  bool showing_ = false;
  int timesShown_ = 0;
  // Shared with the answers, which may outlive this service in the queue.
  std::shared_ptr<int> signInsInFlight_ = std::make_shared<int>(0);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
