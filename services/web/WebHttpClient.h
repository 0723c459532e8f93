#pragma once

#include <cstddef>
#include <memory>

#include "services/interfaces/IHttpClient.h"

namespace services {

// HTTP through the browser's own HTTP (emscripten's fetch). The browser answers
// on the main thread between frames; the result is posted to the main-thread queue
// so it lands inside a frame, as the desktop client's does. Only http and https; the
// browser follows redirects itself; bounded in time and size; only a 2xx answer
// succeeds. While the application reads as offline, or where there is no browser
// HTTP (the headless game under Node), a request fails at once.
class WebHttpClient : public IHttpClient {
 public:
  struct Limits {
    unsigned long totalTimeoutMilliseconds = 15000;
    std::size_t maxBodyBytes = 1u << 20;      // of an answer
    std::size_t maxRequestBytes = 64u << 20;  // of a request's body
  };

  WebHttpClient() = default;
  explicit WebHttpClient(Limits limits) : limits_(limits) {}
  ~WebHttpClient() override;

  void get(const std::string& url, Completion done) override;
  void send(const Request& request, Completion done) override;

 private:
  // `get` drops an error's body, as the desktop client's does.
  void start(const Request& request, Completion done, bool keepErrorBody);

  Limits limits_;
  // Read by answers that arrive after this client is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
