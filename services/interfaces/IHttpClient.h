#pragma once

#include <functional>
#include <string>

namespace services {

// An HTTP GET that completes off the caller's frame: the result reaches `done` on the
// main thread, on a later frame than the call.
class IHttpClient {
 public:
  struct Response {
    // The transfer worked and the server answered with a 2xx status.
    bool succeeded = false;
    long status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // why it did not succeed
  };
  using Completion = std::function<void(const Response&)>;

  virtual ~IHttpClient() = default;
  virtual void get(const std::string& url, Completion done) = 0;
};

}  // namespace services
