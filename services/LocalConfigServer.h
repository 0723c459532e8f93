#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "services/LoopbackServer.h"

namespace services {

// A stand-in for the ads configuration server, for tests and trials: it listens on
// the loopback address only, answers every request for the configuration page with
// the reply it was given, and remembers what was asked.
class LocalConfigServer {
 public:
  static constexpr const char* kPath = "/web_services/RequestInfo.aspx";

  LocalConfigServer();
  LocalConfigServer(const LocalConfigServer&) = delete;
  LocalConfigServer& operator=(const LocalConfigServer&) = delete;

  // Starts on `port` (0: any free port); false when it cannot listen there.
  bool start(int port = 0);
  void stop();
  int port() const { return server_.port(); }
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const { return server_.baseUrl(); }

  void setReply(std::string body, int status = 200);
  // Each reply waits this long first, as a far or busy server's would.
  void setReplyDelay(std::chrono::milliseconds delay);
  // The path and query of every request so far, in order.
  std::vector<std::string> requests() const;
  // Also write a line for each request to standard output (the trial tool).
  void setEcho(bool echo) { echo_ = echo; }

 private:
  mutable std::mutex mutex_;
  std::string body_;
  int status_ = 200;
  std::chrono::milliseconds delay_{0};
  std::vector<std::string> requests_;
  bool echo_ = false;
  LoopbackServer server_;  // last: it stops before what its answers read goes
};

}  // namespace services
