#pragma once

#include "services/leaderboard_server/ServerSettings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace leaderboard_server {

class PgPool;
class Verifier;
class WorkerSlots;

// The HTTP API under /v1: players, submitted runs (each re-played before it is stored),
// the boards and the stored recordings. It keeps nothing between requests but what the
// database holds, so that several servers on one database answer as one.
class LeaderboardApi {
 public:
  LeaderboardApi(const ServerSettings& settings, PgPool& pool, Verifier& verifier, WorkerSlots& slots)
      : settings_(settings), pool_(pool), verifier_(verifier), slots_(slots) {}

  void install(httplib::Server& server);

 private:
  void createPlayer(const httplib::Request& request, httplib::Response& response);
  void submitRun(const httplib::Request& request, httplib::Response& response);
  void board(const httplib::Request& request, httplib::Response& response);
  void around(const httplib::Request& request, httplib::Response& response);
  void replay(const httplib::Request& request, httplib::Response& response);
  bool allowedOrigin(const httplib::Request& request) const;
  std::string clientAddress(const httplib::Request& request) const;

  const ServerSettings& settings_;
  PgPool& pool_;
  Verifier& verifier_;
  WorkerSlots& slots_;
};

}  // namespace leaderboard_server
