#include "services/LoopbackServer.h"

#include <httplib.h>

#include <chrono>

namespace services {

LoopbackServer::LoopbackServer(std::function<void(httplib::Server&)> routes) : routes_(std::move(routes)) {}

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start(int port) {
  if (thread_.joinable()) return true;
  server_ = std::make_unique<httplib::Server>();
  routes_(*server_);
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

void LoopbackServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

}  // namespace services
