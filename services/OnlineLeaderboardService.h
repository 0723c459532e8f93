#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/KeptSubmissions.h"
#include "services/LeaderboardToken.h"
#include "services/MainThreadTimer.h"
#include "services/interfaces/IHttpClient.h"
#include "services/interfaces/ILeaderboardService.h"
#include "services/interfaces/IOnlineBoards.h"

namespace services {

// The online leaderboards, over the local ones: every score goes to the local boards
// at once, as without a server, and once a run has reported its four values the run's
// recording and those values (its claim) go to the server, which re-plays the run and
// ranks what it computed. A run is kept on disk first (KeptSubmissions) and removed
// once the server took it or refused it, so that none is lost to a lost connection or
// the program's end; kept runs are sent at start, after each success and later on a
// timer that backs off. The player is made on the server with the first name chosen;
// its token stays in the data directory. Main thread only; every answer on a later
// frame, through the HTTP client.
class OnlineLeaderboardService : public ILeaderboardService, public IOnlineBoards {
 public:
  // The in-memory recording so far, or none when it no longer holds the frames just
  // played (it reached its limit).
  using Recording = std::function<std::optional<std::string>()>;
  struct Settings {
    std::string dataDir;
    std::string server;      // "http://host:port", no slash at the end
    std::string playerName;  // made without asking when there is no player yet; "" to ask
    Recording recording;
    // Whether the player wants the online boards now ("OnlineBoards"); read at each
    // run's end and each opening of the boards.
    std::function<bool()> chosen = [] { return true; };
    long submitTimeoutSeconds = 60;  // the server re-plays the run before it answers
  };
  static constexpr double kFirstRetrySeconds = 5;
  static constexpr double kLastRetrySeconds = 300;

  OnlineLeaderboardService(Settings settings, std::shared_ptr<ILeaderboardService> local,
                           std::shared_ptr<IHttpClient> http, int keptRuns = KeptSubmissions::kMaxRuns,
                           std::uintmax_t keptBytes = KeptSubmissions::kMaxBytes);
  ~OnlineLeaderboardService() override;

  // ILeaderboardService: the local boards', and the run's claim noted.
  void activate(bool debugLogging) override;
  bool isSignedIn() const override { return local_->isSignedIn(); }
  void signIn(std::function<void(SignInStatus)> done) override { local_->signIn(std::move(done)); }
  void reportScore(int value, const std::string& boardId, std::function<void(bool)> done) override;
  void showLeaderboards() override;

  // IOnlineBoards
  bool needsName() const override { return !player_; }
  void chooseName(const std::string& name, std::function<void(const std::string&)> done) override;
  bool askingForName() const override { return askingForName_; }
  void putOffName() override { askingForName_ = false; }
  void refresh() override;
  std::vector<Standing> standings() const override { return standings_; }
  bool reachable() const override { return reachable_; }
  int waitingSubmissions() const override { return kept_.count(); }

  // A run whose claim is complete but not yet taken (its recording is taken on the
  // next frame, once the frame of its report is recorded) is taken now: for the end
  // of a program, after its last frame.
  void takeFinishedRun();
  // A run or a new player is on its way to the server.
  bool busy() const { return sending_ || creatingPlayer_; }
  // The program ends: a run sent from now on waits at most `seconds` for its answer,
  // and none is sent after the answer to the one on its way (or the first, once the
  // player is made); the rest wait on disk.
  void ending(long seconds) {
    ending_ = true;
    settings_.submitTimeoutSeconds = std::min(settings_.submitTimeoutSeconds, seconds);
  }
  const std::string& server() const { return settings_.server; }
  int sent() const { return sent_; }
  int refused() const { return refused_; }

 private:
  void takeRun();
  void sendNext();
  void answered(const std::string& kept, const IHttpClient::Response& response);
  // Not before the back-off, nor before the server asked (at most kLastRetrySeconds).
  void retryLater(double serverAsked);
  void createPlayer(const std::string& name, std::function<void(const std::string&)> done);
  void askForName();
  void fetchBoard(const std::string& boardId, const std::string& path, bool own);

  Settings settings_;
  std::shared_ptr<ILeaderboardService> local_;
  std::shared_ptr<IHttpClient> http_;
  KeptSubmissions kept_;
  std::optional<LeaderboardToken> player_;
  std::map<std::string, int> claim_;   // this run's values by board id
  bool runFinished_ = false;           // the claim is complete; its recording comes next frame
  std::optional<std::string> unkept_;  // a run the disk did not take: sent from memory
  bool sending_ = false;
  bool ending_ = false;
  bool creatingPlayer_ = false;
  bool askingForName_ = false;
  bool reachable_ = true;
  bool debugLogging_ = false;
  double retrySeconds_ = kFirstRetrySeconds;
  bool retryScheduled_ = false;
  int sent_ = 0;
  int refused_ = 0;
  std::vector<Standing> standings_;
  MainThreadTimer timer_;
  // Read by answers that land after this service is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
