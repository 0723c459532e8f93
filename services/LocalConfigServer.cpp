#include "services/LocalConfigServer.h"

#include <httplib.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace services {

LocalConfigServer::LocalConfigServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(kPath, [this](const httplib::Request& request, httplib::Response& response) {
    std::string body;
    int status = 200;
    std::chrono::milliseconds delay{0};
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request.target);  // as the client sent it, still encoded
      body = body_;
      status = status_;
      delay = delay_;
      if (echo_) std::cout << "request: " << requests_.back() << "\n" << std::flush;
    }
    std::this_thread::sleep_for(delay);
    response.status = status;
    response.set_content(body, "text/plain");
  });
}

LocalConfigServer::~LocalConfigServer() { stop(); }

bool LocalConfigServer::start(int port) {
  if (thread_.joinable()) return true;
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
  } else {
    if (!server_->bind_to_port("127.0.0.1", port)) return false;
    port_ = port;
  }
  // The socket already listens, so requests made from now on wait in its backlog.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() before the loop runs would go unseen, and the loop would never end.
  for (int waited = 0; waited < 5000 && !server_->is_running(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LocalConfigServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string LocalConfigServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LocalConfigServer::setReply(std::string body, int status) {
  std::lock_guard lock(mutex_);
  body_ = std::move(body);
  status_ = status;
}

void LocalConfigServer::setReplyDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

std::vector<std::string> LocalConfigServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace services
