/*
 * Turns the text of a server address into a numeric loopback host and a port, or gives the reason
 * for refusing it. The text is cut down step by step (scheme, trailing slash, port, host), and the
 * host is checked last, without asking a resolver.
 */
#include "services/leaderboard_load/LoopbackUrl.h"

#include <arpa/inet.h>

#include <cctype>

namespace services {

namespace {

// 127.0.0.0/8 written as four decimal numbers, which is what inet_pton takes (no octal,
// no short forms that a resolver would widen to another address).
bool isLoopbackV4(const std::string& host) {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
  return (ntohl(address.s_addr) >> 24) == 127;
}

bool isLoopbackV6(const std::string& host) {
  in6_addr address{};
  if (inet_pton(AF_INET6, host.c_str(), &address) != 1) return false;
  return IN6_IS_ADDR_LOOPBACK(&address);
}

}  // namespace

std::optional<LoopbackUrl> LoopbackUrl::read(const std::string& text, std::string& problem) {
  const std::string scheme = "http://";
  if (text.compare(0, scheme.size(), scheme) != 0) {
    problem = "the server's address must start with http:// (the load goes to this machine only)";
    return std::nullopt;
  }
  std::string rest = text.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.find_first_of("/?#@") != std::string::npos) {
    problem = "the server's address is http://HOST:PORT, with no path, query or user";
    return std::nullopt;
  }
  // The last colon is the one before the port, also in "[::1]:8080".
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon + 1 == rest.size()) {
    problem = "the server's address needs a port (http://127.0.0.1:PORT)";
    return std::nullopt;
  }
  std::string host = rest.substr(0, colon);
  const std::string portText = rest.substr(colon + 1);
  int port = 0;
  for (char c : portText) {
    // Testing the port before adding a digit stops a long number before it can overflow; -1 then
    // fails the range check below.
    if (!std::isdigit(static_cast<unsigned char>(c)) || port > 65535) {
      port = -1;
      break;
    }
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) {
    problem = "the port must be a number from 1 to 65535";
    return std::nullopt;
  }
  if (host == "localhost") {
    host = "127.0.0.1";
  } else if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    // Only the check drops the brackets; `host` keeps them, as base() needs them in the URL.
    if (!isLoopbackV6(host.substr(1, host.size() - 2))) host.clear();
  } else if (!isLoopbackV4(host)) {
    host.clear();
  }
  if (host.empty()) {
    problem = "the load goes to this machine only: the host must be 127.x.x.x, [::1] or localhost";
    return std::nullopt;
  }
  return LoopbackUrl{host, port};
}

}  // namespace services
