#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "services/leaderboard_server/VerifiedRun.h"

namespace leaderboard_server {

struct VerifierSettings {
  std::string program;   // the game: `skarvel`
  std::string gameData;  // its --game-data, or "" for its own
  int cpuSeconds = 20;
  std::uint64_t memoryBytes = 1536ull << 20;  // 0: unbounded
  std::chrono::seconds wallTime{60};
  std::size_t summaryBytes = 1u << 20;
};

// Re-plays recordings with the game's own headless program, each in a child process of
// its own: a private scratch folder, no environment of the server's (its database
// password stays here), a CPU time, memory and wall-clock limit, and a bounded summary.
// A recording that crashes, hangs or floods the child costs that child only.
class Verifier {
 public:
  enum class Outcome { Verified, Refused, Stopped };
  struct Result {
    Outcome outcome = Outcome::Refused;
    VerifiedRun run;
    std::string why;           // for the log: what went wrong in the child
    bool ranToItsEnd = false;  // the program ended well, whatever its summary says
    double wallSeconds = 0, cpuSeconds = 0;
  };

  explicit Verifier(VerifierSettings settings) : settings_(std::move(settings)) {}

  Result verify(const std::string& recording);
  // Kills every child running and refuses to start more: the server is ending.
  void stopAll();

 private:
  Result run(const std::string& folder, const std::string& recordingPath);

  VerifierSettings settings_;
  std::mutex mutex_;
  std::set<pid_t> running_;
  bool stopping_ = false;
};

}  // namespace leaderboard_server
