#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace load_fixture {

// A stand-in for the leaderboard server on a free loopback port, as small as the load
// needs: players get "p<N>" and token "t<N>", a run is stored once per player and body
// (201, then 200 with the same run), a board holds 1000 entries of players "p<rank>".
// With `holdRuns`, submissions wait unanswered until the server stops.
class StubBoardsServer {
 public:
  explicit StubBoardsServer(bool holdRuns = false) {
    server_.Post("/v1/players", [this](const httplib::Request&, httplib::Response& response) {
      const std::lock_guard<std::mutex> hold(lock_);
      const int n = players_++;
      response.status = 201;
      response.set_content(R"({"player": "p)" + std::to_string(n) + R"(", "token": "t)" + std::to_string(n) + "\"}",
                           "application/json");
    });
    server_.Post("/v1/runs", [this, holdRuns](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock<std::mutex> hold(lock_);
      ++submissions_;
      if (holdRuns) {
        released_.wait(hold, [this] { return stopping_; });
        return;
      }
      const std::string key = request.get_header_value("Authorization") + "\n" + request.body;
      const bool known = runs_.count(key) > 0;
      if (!known) runs_[key] = "r" + std::to_string(runs_.size());
      response.status = known ? 200 : 201;
      response.set_content(R"({"run": ")" + runs_[key] + "\"}", "application/json");
    });
    server_.Get(R"(/v1/boards/score/around/([^/]+))",
                [this](const httplib::Request& request, httplib::Response& response) {
                  const std::lock_guard<std::mutex> hold(lock_);
                  aroundPlayers_.push_back(request.matches[1]);
                  response.set_content(R"({"total": 1000, "entries": []})", "application/json");
                });
    server_.Get("/v1/boards/score", [this](const httplib::Request& request, httplib::Response& response) {
      const int limit = std::stoi(request.get_param_value("limit"));
      const int offset = request.has_param("offset") ? std::stoi(request.get_param_value("offset")) : 0;
      std::string entries;
      for (int rank = offset; rank < std::min(offset + limit, 1000); ++rank) {
        if (!entries.empty()) entries += ',';
        entries += R"({"player": "p)" + std::to_string(rank) + "\"}";
      }
      const std::lock_guard<std::mutex> hold(lock_);
      offsets_.push_back(offset);
      response.set_content(R"({"total": 1000, "entries": [)" + entries + "]}", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be missed, and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~StubBoardsServer() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int players() const { return locked(players_); }
  int submissions() const { return locked(submissions_); }
  std::vector<int> offsets() const { return locked(offsets_); }
  std::vector<std::string> aroundPlayers() const { return locked(aroundPlayers_); }

 private:
  template <class T>
  T locked(const T& value) const {
    const std::lock_guard<std::mutex> hold(lock_);
    return value;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex lock_;
  std::condition_variable released_;
  bool stopping_ = false;
  int players_ = 0;
  int submissions_ = 0;
  std::map<std::string, std::string> runs_;
  std::vector<int> offsets_;
  std::vector<std::string> aroundPlayers_;
};

}  // namespace load_fixture
