#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/replay/RecordedHttp.h"

// The HTTP client of a replay: it never opens a connection. Each request waits for the
// answer the recording holds for it, handed over on its recorded frame; a request the
// recorded run did not make, or one whose answer had not come, gets none.
class ReplayingHttpClient : public services::IHttpClient {
 public:
  // Recordings made before answers were kept hold none; played offline, each request
  // fails at once as the platform's client failed it then.
  explicit ReplayingHttpClient(bool failsOffline = false) : failsOffline_(failsOffline) {}
  void get(const std::string& url, Completion done) override;
  // The answer is the recorded one of the request's number and address, whatever it sends.
  void send(const Request& request, Completion done) override { get(request.url, std::move(done)); }
  // Call before the frame the answers were handed over on: they reach the game where
  // the network's did, in the main-thread work that starts the frame, each at its place.
  void handOver(const std::vector<RecordedAnswer>& answers);

 private:
  struct Waiting {
    std::string url;
    Completion done;
  };
  std::map<std::size_t, Waiting> waiting_;  // request number -> its request
  std::size_t next_ = 0;
  bool failsOffline_;
};
