#pragma once

#include <string>

#include "services/leaderboard_load/LoopbackUrl.h"

namespace services {

// One client of the load: one connection to the server, kept alive between its requests
// as a player's game would keep it, or a new one for every request, as a reverse proxy
// that does not keep its connections to the server sends them. Used by one thread at a time.
class LoadClient {
 public:
  struct Answer {
    long status = 0;  // 0: no answer (refused, reset, timed out)
    std::string body;
    std::string error;   // why there was no answer
    double seconds = 0;  // from sending to the whole answer
  };

  LoadClient(const LoopbackUrl& server, bool freshConnections);
  ~LoadClient();
  LoadClient(const LoadClient&) = delete;
  LoadClient& operator=(const LoadClient&) = delete;

  // `path` starts with "/"; a non-empty `body` is POSTed as JSON, else it is a GET.
  // `timeoutSeconds` bounds the whole request.
  Answer send(const std::string& path, const std::string& body, const std::string& token, double timeoutSeconds);

 private:
  std::string base_;
  void* curl_;
};

}  // namespace services
