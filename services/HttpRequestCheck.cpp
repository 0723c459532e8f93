/*
 * Checks a request before it is sent and returns the reason for the first rule it breaks, in the
 * order address, method, headers, body size.
 */
#include "services/HttpRequestCheck.h"

#include <algorithm>

namespace services {

namespace {
bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }
bool httpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

std::string unsendable(const IHttpClient::Request& request, std::size_t maxBodyBytes) {
  if (!httpAddress(request.url) || hasLineBreak(request.url)) return "only http and https addresses are fetched";
  // At most 16 letters, A to Z: "PATCH" passes, "get" does not.
  if (request.method.empty() || request.method.size() > 16 ||
      !std::all_of(request.method.begin(), request.method.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return "the method is not a plain HTTP method";
  }
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || hasLineBreak(name) || name.find(':') != std::string::npos || hasLineBreak(value))
      return "a header would break the request";
  }
  // A body of exactly the limit passes.
  if (request.body.size() > maxBodyBytes)
    return "the request is larger than " + std::to_string(maxBodyBytes) + " bytes";
  return "";
}

}  // namespace services
