#pragma once

#include <string>
#include <vector>

#include "services/leaderboard_load/LoopbackUrl.h"

namespace services {

enum class LoadMode { Submissions, Reads, Mixed };
enum class ReadKind { Top, Deep, Around };

// What one load run sends, read from the command line. Every count and time has a cap,
// so that no mistyped number turns the generator into a flood.
struct LoadOptions {
  static constexpr int kMaxRequests = 1000000;
  static constexpr double kMaxSeconds = 3600;
  static constexpr int kMaxClients = 256;
  static constexpr int kMaxPlayers = 100000;
  static constexpr double kMaxRequestSeconds = 300;

  LoopbackUrl server;
  LoadMode mode = LoadMode::Submissions;
  int requests = 100;   // submissions and reads; creating the players adds at most `players`
  double seconds = 60;  // the whole run, player creation included
  int clients = 1;
  int players = 10;
  std::vector<std::string> recordings;  // submission i is player i % players, recording (i % players) % count
  std::vector<std::string> claims;      // the run summary of each recording's headless replay
  ReadKind read = ReadKind::Top;
  std::string board = "score";  // or "all": the four boards in turn
  int limit = 10;
  int around = 5;
  double readShare = 0.9;  // mixed: the share of requests that are reads
  double requestSeconds = 60;
  bool freshConnections = false;  // a connection for every request instead of one a client
  unsigned seed = 1;
  std::string namePrefix;    // "" = a random one, so that a second run's names are free
  std::string savePlayers;   // write the players made (id and token) to this file
  std::string reusePlayers;  // take the players from this file instead of making them
  std::string outcomes;      // one line per submission: player, recording, status, run
  std::string json;          // the figures as JSON
};

struct ParsedLoadOptions {
  LoadOptions options;
  int exitCode = -1;  // -1: go on; otherwise end with it, printing `output`
  std::string output;
};

ParsedLoadOptions parseLoadOptions(int argc, const char* const* argv);

}  // namespace services
