#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

// The online leaderboards as the game's screens read them: the standings the server
// last sent, and the player's name, asked once. Every answer reaches the main thread
// on a later frame than the call.
class IOnlineBoards {
 public:
  struct Entry {
    long long rank = 0;   // 1 for the best
    std::string name;     // the player's
    long long value = 0;  // in the board's own unit, as the local boards count it
    std::string runId;    // the run that set it: its recording can be fetched and watched
  };
  struct Standing {
    std::string boardId;       // "leaderboard_best_score", as the local boards name it
    std::vector<Entry> top;    // the best ten, best first
    std::optional<Entry> own;  // the player's own best, when they have one
  };

  virtual ~IOnlineBoards() = default;
  // No player yet: the name must be chosen before the runs kept can be sent.
  virtual bool needsName() const = 0;
  // Creates the player on the server. `done` gets "" once the player exists, else what
  // went wrong in words for the player (name taken, not allowed, server unreachable).
  virtual void chooseName(const std::string& name, std::function<void(const std::string& problem)> done) = 0;
  // The game wants the name now: a run waits to be sent, or the boards were opened,
  // and no player exists yet. The name screen shows while this holds.
  virtual bool askingForName() const = 0;
  // The player closed the name screen without a name: asked again when the next run
  // ends or the boards open.
  virtual void putOffName() = 0;
  // Asks for fresh standings of every board; the boards' screen calls it as it opens.
  virtual void refresh() = 0;
  // The latest standings received, one a board; empty before the first answer.
  virtual std::vector<Standing> standings() const = 0;
  // Whether the latest call reached the server; when not, the screens say that they
  // show the local boards only.
  virtual bool reachable() const = 0;
  // Runs kept on disk until the server takes them.
  virtual int waitingSubmissions() const = 0;
};

}  // namespace services
