#include "game/screens/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace {
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}
}  // namespace

bool WebAddress::isWebAddress(const std::string& address) {
  std::size_t rest = 0;
  if (startsWithNoCase(address, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= address.size() || address[rest] == '/') return false;
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
}
