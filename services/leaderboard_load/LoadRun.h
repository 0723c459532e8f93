#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/leaderboard_load/LoadOptions.h"
#include "services/leaderboard_load/LoadPlayers.h"
#include "services/leaderboard_load/RequestFigures.h"

namespace services {

struct LoadFigures {
  std::vector<LoadPlayer> players;  // made, or taken from the players' file
  RequestFigures makingPlayers;
  RequestFigures learningBoards;  // the boards' sizes and players, before the reads
  RequestFigures submissions;
  std::map<std::string, RequestFigures> reads;  // by kind: "top", "deep", "around"
  double seconds = 0;                           // of the submissions and reads
  bool outOfTime = false;                       // the run's time ran out before its requests were sent
  std::vector<std::string> outcomes;            // one line per submission sent
};

// One load: makes the players, then sends the submissions and reads on the clients,
// all at most `options.seconds` from the start.
class LoadRun {
 public:
  LoadRun(const LoadOptions& options, std::ostream& progress);

  // Nothing, with `problem`, when the load could not start (no player made, a recording
  // or players' file unreadable, the boards empty for deep or around reads).
  std::optional<LoadFigures> run(std::string& problem);

 private:
  const LoadOptions& options_;
  std::ostream& progress_;
};

}  // namespace services
