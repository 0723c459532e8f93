#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "services/interfaces/ILeaderboardService.h"

// The leaderboard service the game reaches, seen by the program: every value passes on
// to `inner`, and the latest handed to each board is kept for the run summary, which is
// how a server that re-plays a recording learns what its run reported.
class ReportedScores : public services::ILeaderboardService {
 public:
  explicit ReportedScores(std::shared_ptr<services::ILeaderboardService> inner) : inner_(std::move(inner)) {}

  void activate(bool debugLogging) override { inner_->activate(debugLogging); }
  bool isSignedIn() const override { return inner_->isSignedIn(); }
  void signIn(std::function<void(SignInStatus)> done) override { inner_->signIn(std::move(done)); }
  void reportScore(int value, const std::string& boardId, std::function<void(bool)> done) override;
  void showLeaderboards() override { inner_->showLeaderboards(); }

  // The latest value of each board reported to, by board id in the boards' order; null
  // when nothing was reported.
  nlohmann::ordered_json latest() const;

 private:
  std::shared_ptr<services::ILeaderboardService> inner_;
  std::map<std::string, int> latest_;
};
