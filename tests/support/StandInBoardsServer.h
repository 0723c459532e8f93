#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "services/LoopbackServer.h"

namespace httplib {
class Server;
}

namespace boards_fixture {

// A stand-in for the online boards' server on the loopback address: it answers as the
// test says and keeps every request. It can be stopped and started again on its port,
// as a server that goes down and comes back.
class StandInBoardsServer {
 public:
  struct Seen {
    std::string method, path, authorization, body;
  };
  struct Answer {
    Answer(int status, std::string body, std::string retryAfter = "")
        : status(status), body(std::move(body)), retryAfter(std::move(retryAfter)) {}
    int status;
    std::string body;
    std::string retryAfter;  // a Retry-After header, when not empty
  };
  static constexpr const char* kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

  StandInBoardsServer();

  bool start();  // on its port once it had one
  void stop();
  std::string url() const { return server_.baseUrl(); }

  // Answers a run, by default 201 with the values claimed.
  std::function<Answer(const Seen&)> runs;
  // Answers a new player, by default 201 with player "p1" and kToken.
  std::function<Answer(const Seen&)> players;
  // Answers a board's page, by default 200 with no entries.
  std::function<Answer(const Seen&)> boards;

  std::vector<Seen> seen() const;
  std::vector<Seen> seen(const std::string& method, const std::string& pathStart) const;

 private:
  void route(httplib::Server& server);

  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
  services::LoopbackServer server_;  // last: it stops before what its answers read goes
};

}  // namespace boards_fixture
