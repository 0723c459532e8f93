#include "tests/support/StandInBoardsServer.h"

#include <httplib.h>

#include <chrono>

namespace boards_fixture {

StandInBoardsServer::StandInBoardsServer() {
  runs = [](const Seen&) { return Answer{201, R"({"run": "r1"})"}; };
  players = [](const Seen&) { return Answer{201, std::string(R"({"player": "p1", "token": ")") + kToken + "\"}"}; };
  boards = [](const Seen&) { return Answer{200, R"({"board": "score", "total": 0, "entries": []})"}; };
}

StandInBoardsServer::~StandInBoardsServer() { stop(); }

bool StandInBoardsServer::start() {
  if (thread_.joinable()) return true;
  server_ = std::make_unique<httplib::Server>();
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    const Seen seen{request.method, request.target, request.get_header_value("Authorization"), request.body};
    {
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
  server_->Post(".*", handle);
  server_->Get(".*", handle);
  if (port_ == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
  } else if (!server_->bind_to_port("127.0.0.1", port_)) {
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() before the loop runs would go unseen, and the loop would never end.
  for (int waited = 0; waited < 5000 && !server_->is_running(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void StandInBoardsServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::vector<StandInBoardsServer::Seen> StandInBoardsServer::seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<StandInBoardsServer::Seen> StandInBoardsServer::seen(const std::string& method,
                                                                 const std::string& pathStart) const {
  std::vector<Seen> matching;
  for (const Seen& request : seen()) {
    if (request.method == method && request.path.rfind(pathStart, 0) == 0) matching.push_back(request);
  }
  return matching;
}

}  // namespace boards_fixture
