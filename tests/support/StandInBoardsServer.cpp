/*
 * Answers HTTP requests for tests through replaceable functions and records each request first.
 * route() registers one handler for all paths, which picks runs, players or boards by method and
 * path. Handlers run on the server's threads while the test reads from its own, so the record is
 * guarded by a mutex.
 */
#include "tests/support/StandInBoardsServer.h"

#include <httplib.h>


namespace boards_fixture {

StandInBoardsServer::StandInBoardsServer() : server_([this](httplib::Server& server) { route(server); }) {
  runs = [](const Seen&) { return Answer{201, R"({"run": "r1"})"}; };
  players = [](const Seen&) { return Answer{201, std::string(R"({"player": "p1", "token": ")") + kToken + "\"}"}; };
  boards = [](const Seen&) { return Answer{200, R"({"board": "score", "total": 0, "entries": []})"}; };
}

bool StandInBoardsServer::start() { return server_.start(server_.port()); }

void StandInBoardsServer::stop() { server_.stop(); }

void StandInBoardsServer::route(httplib::Server& server) {
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    // Keeps the target, query included, while the choice below compares the path without it.
    const Seen seen{request.method, request.target, request.get_header_value("Authorization"), request.body};
    {
      // Locked only for the push: an answer function may call seen() itself, which would deadlock
      // if the lock were still held.
      std::lock_guard lock(mutex_);
      seen_.push_back(seen);
    }
    const bool isRun = request.method == "POST" && request.path == "/v1/runs";
    const bool isPlayer = request.method == "POST" && request.path == "/v1/players";
    const Answer answer = isRun ? runs(seen) : isPlayer ? players(seen) : boards(seen);
    response.status = answer.status;
    if (!answer.retryAfter.empty()) response.set_header("Retry-After", answer.retryAfter);
    response.set_content(answer.body, "application/json");
  };
  server.Post(".*", handle);
  server.Get(".*", handle);
}

std::vector<StandInBoardsServer::Seen> StandInBoardsServer::seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<StandInBoardsServer::Seen> StandInBoardsServer::seen(const std::string& method,
                                                                 const std::string& pathStart) const {
  std::vector<Seen> matching;
  // Loops over a copy, so the lock is already free while filtering.
  for (const Seen& request : seen()) {
    if (request.method == method && request.path.rfind(pathStart, 0) == 0) matching.push_back(request);
  }
  return matching;
}

}  // namespace boards_fixture
