#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TestRuntime.h"

namespace server_fixture {

// The built skarvel and skarvel-leaderboard-server.
std::string gameProgram();

// A skarvel-leaderboard-server of the test's own on `database`, with the game built
// beside it as its verifier unless the options name another, its log kept in a file.
// Ended with SIGTERM when it goes.
class ServerProcess {
 public:
  ServerProcess(const std::string& database, std::vector<std::string> options = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Whether it printed that it listens; then `url` is its address.
  bool listening() const { return !url_.empty(); }
  const std::string& url() const { return url_; }
  bool running() const;
  // Ends it as SIGTERM does; its exit status.
  int stop();
  std::string log() const;

  struct Answer {
    int status = 0;
    nlohmann::json body;
    std::string text;
    httplib::Headers headers;
  };
  Answer get(const std::string& path, const httplib::Headers& headers = {}) const;
  Answer post(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) const;
  Answer options(const std::string& path, const httplib::Headers& headers) const;

  // A new player's id and token.
  std::pair<std::string, std::string> newPlayer(const std::string& name) const;
  Answer submit(const std::string& token, const std::string& recording, const nlohmann::json& claimed) const;

 private:
  testing_support::TempDir dir_;
  pid_t pid_ = -1;
  std::string url_;
};

}  // namespace server_fixture
