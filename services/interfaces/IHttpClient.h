#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// HTTP that completes off the caller's frame: the result reaches `done` on the main
// thread, on a later frame than the call.
class IHttpClient {
 public:
  struct Request {
    std::string method = "GET";  // upper-case letters only
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // no line breaks in either
    std::string body;
    long timeoutSeconds = 0;  // the whole exchange; 0: the client's own limit
  };
  struct Response {
    // The transfer worked and the server answered with a 2xx status.
    bool succeeded = false;
    long status = 0;  // 0 when no answer came
    // What the server answered; from `get` only when it succeeded, from `send` whatever
    // the status (an error's body says why).
    std::string body;
    std::string error;           // why it did not succeed
    long retryAfterSeconds = 0;  // how long the server asked to wait (Retry-After), 0 when it did not
  };
  using Completion = std::function<void(const Response&)>;

  virtual ~IHttpClient() = default;
  virtual void get(const std::string& url, Completion done) = 0;
  virtual void send(const Request& request, Completion done) = 0;
};

}  // namespace services
