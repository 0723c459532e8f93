/*
 * Answers one path with a reply set beforehand and records each request. The handler runs on the
 * HTTP server's threads, so it shares the reply, the delay and the list of requests with the
 * setters and requests() under mutex_.
 */
#include "services/LocalConfigServer.h"

#include <httplib.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace services {

LocalConfigServer::LocalConfigServer()
    : server_([this](httplib::Server& server) {
        server.Get(kPath, [this](const httplib::Request& request, httplib::Response& response) {
          std::string body;
          int status = 200;
          std::chrono::milliseconds delay{0};
          {
            // The reply is copied under the lock and the delay slept outside it, so a slow answer
            // blocks neither the setters nor requests(). A reply set during the wait serves later
            // requests only.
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
      }) {}

bool LocalConfigServer::start(int port) { return server_.start(port); }

void LocalConfigServer::stop() { server_.stop(); }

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
