#pragma once

#include <optional>
#include <string>

namespace services {

// The player of the online boards on this machine: its id and the token that signs its
// runs, kept in the data directory's "leaderboard_token", readable by the user only.
// The token is a secret: it goes nowhere but that file and the server.
struct LeaderboardToken {
  static constexpr const char* kFileName = "leaderboard_token";

  std::string player;
  std::string token;

  // A server's answer or the file's text as this struct; none when it is not one
  // (a token is 64 hex digits, an id 1 to 64 letters, digits, - and _).
  static std::optional<LeaderboardToken> read(const std::string& json);
  // None when there is no file or it cannot be used; a file that cannot be used is
  // logged (without its contents) and written over by the next player made.
  static std::optional<LeaderboardToken> load(const std::string& dataDir);
  // Written atomically with mode 0600; `error` says why not.
  bool save(const std::string& dataDir, std::string* error) const;
  // The server no longer takes it: the file goes, so that a new player is made.
  static void forget(const std::string& dataDir);
};

}  // namespace services
