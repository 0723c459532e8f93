#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace services {

// An HTTP server on the loopback address, on a thread of its own: what stand-ins for the
// game's servers in tests and trials listen with. Each start makes a fresh server with
// `routes`, so a stopped one can start again, as a server that went down and came back.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::function<void(httplib::Server&)> routes);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Listens on `port` (0: any free one) once this returns; false when it cannot listen
  // there. Started already, it stays as it is.
  bool start(int port = 0);
  // Waits for the requests being answered.
  void stop();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::function<void(httplib::Server&)> routes_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace services
