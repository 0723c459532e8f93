#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "services/WorkerThread.h"
#include "services/interfaces/IHttpClient.h"

namespace services {

// HTTP on libcurl, one request at a time on its own thread; the result is posted to
// the main-thread queue. Only http and https, no redirects, bounded in time and size
// both ways; only a 2xx answer succeeds. While the application reads as offline, a request
// fails at once. Headless, a request is answered by the next frame.
class CurlHttpClient : public IHttpClient {
 public:
  struct Limits {
    long connectTimeoutSeconds = 5;
    long totalTimeoutSeconds = 15;
    std::size_t maxBodyBytes = 1u << 20;      // of an answer
    std::size_t maxRequestBytes = 64u << 20;  // of a request's body
  };

  CurlHttpClient();
  explicit CurlHttpClient(Limits limits);
  ~CurlHttpClient() override;

  void get(const std::string& url, Completion done) override;
  void send(const Request& request, Completion done) override;

 private:
  Response perform(const Request& request) const;

  Limits limits_;
  std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
  WorkerThread worker_;
};

}  // namespace services
