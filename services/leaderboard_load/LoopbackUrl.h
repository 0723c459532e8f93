#pragma once

#include <optional>
#include <string>

namespace services {

// The server's address, which must be this machine: a load sent anywhere else would be
// an attack on someone's service, so no other host is ever taken.
struct LoopbackUrl {
  std::string host;  // a numeric loopback address ("127.0.0.1", "[::1]"); "localhost" reads as 127.0.0.1
  int port = 0;

  std::string base() const { return "http://" + host + ":" + std::to_string(port); }

  // The address of `text` ("http://127.0.0.1:8080", a trailing "/" allowed), or nothing
  // with `problem` saying why it is refused.
  static std::optional<LoopbackUrl> read(const std::string& text, std::string& problem);
};

}  // namespace services
