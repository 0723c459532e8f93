/*
 * Answers the load's HTTP requests from memory and records what it was asked, so that a test can
 * compare the load's own figures with what reached the server. The handlers set up by route() and
 * the getters called by the test run on different threads and share the same counters and lists,
 * so lock_ guards them all.
 */
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "services/LoopbackServer.h"

namespace load_fixture {

// A stand-in for the leaderboard server on a free loopback port, as small as the load
// needs: players get "p<N>" and token "t<N>", a run is stored once per player and body
// (201, then 200 with the same run), a board holds 1000 entries of players "p<rank>".
// With `holdRuns`, submissions wait unanswered until the server stops.
class StubBoardsServer {
 public:
  // The handlers capture `this`; the server starts only in the constructor's body, when all the
  // members they use exist.
  explicit StubBoardsServer(bool holdRuns = false)
      : server_([this, holdRuns](httplib::Server& server) { route(server, holdRuns); }) {
    server_.start();
  }

  ~StubBoardsServer() {
    {
      // The flag changes under the lock, so a handler cannot find it false and then miss the
      // wake-up before it begins to wait.
      const std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    // Held submissions are woken before the server stops, or their handlers would still be waiting
    // on released_ during the shutdown.
    released_.notify_all();
    server_.stop();
  }

  std::string url() const { return server_.baseUrl(); }
  int players() const { return locked(players_); }
  int submissions() const { return locked(submissions_); }
  std::vector<int> offsets() const { return locked(offsets_); }
  std::vector<std::string> aroundPlayers() const { return locked(aroundPlayers_); }

 private:
  void route(httplib::Server& server, bool holdRuns) {
    server.Post("/v1/players", [this](const httplib::Request&, httplib::Response& response) {
      const std::lock_guard<std::mutex> hold(lock_);
      const int n = players_++;
      response.status = 201;
      response.set_content(R"({"player": "p)" + std::to_string(n) + R"(", "token": "t)" + std::to_string(n) + "\"}",
                           "application/json");
    });
    server.Post("/v1/runs", [this, holdRuns](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock<std::mutex> hold(lock_);
      ++submissions_;
      if (holdRuns) {
        // Waiting gives up the lock, so other requests are still served. The submission was
        // counted above and so shows in submissions() while it is held.
        released_.wait(hold, [this] { return stopping_; });
        return;
      }
      // The token is part of the key, so the same body sent by two players makes two runs.
      const std::string key = request.get_header_value("Authorization") + "\n" + request.body;
      const bool known = runs_.count(key) > 0;
      // The right side is evaluated first, so the first run is "r0". Runs are never erased, which
      // keeps the ids distinct.
      if (!known) runs_[key] = "r" + std::to_string(runs_.size());
      response.status = known ? 200 : 201;
      response.set_content(R"({"run": ")" + runs_[key] + "\"}", "application/json");
    });
    server.Get(R"(/v1/boards/score/around/([^/]+))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 const std::lock_guard<std::mutex> hold(lock_);
                 aroundPlayers_.push_back(request.matches[1]);
                 response.set_content(R"({"total": 1000, "entries": []})", "application/json");
               });
    server.Get("/v1/boards/score", [this](const httplib::Request& request, httplib::Response& response) {
      const int limit = std::stoi(request.get_param_value("limit"));
      const int offset = request.has_param("offset") ? std::stoi(request.get_param_value("offset")) : 0;
      std::string entries;
      // Ranks stop at 999: offset 990 with limit 20 gives ten entries, and an offset of 1000 gives
      // none.
      for (int rank = offset; rank < std::min(offset + limit, 1000); ++rank) {
        if (!entries.empty()) entries += ',';
        entries += R"({"player": "p)" + std::to_string(rank) + "\"}";
      }
      const std::lock_guard<std::mutex> hold(lock_);
      offsets_.push_back(offset);
      response.set_content(R"({"total": 1000, "entries": [)" + entries + "]}", "application/json");
    });
  }

  // Returns a copy made under the lock, so a test can go through a list while handlers still add
  // to the original.
  template <class T>
  T locked(const T& value) const {
    const std::lock_guard<std::mutex> hold(lock_);
    return value;
  }

  mutable std::mutex lock_;
  std::condition_variable released_;
  bool stopping_ = false;
  int players_ = 0;
  int submissions_ = 0;
  std::map<std::string, std::string> runs_;
  std::vector<int> offsets_;
  std::vector<std::string> aroundPlayers_;
  services::LoopbackServer server_;  // last: it stops before what its answers read goes
};

}  // namespace load_fixture
