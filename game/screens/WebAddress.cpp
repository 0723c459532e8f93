/*
 * Checks an address by its prefix, its first host character and a scan of every character.
 */
#include "game/screens/WebAddress.h"

#include <algorithm>
#include <cctype>

bool WebAddress::isWebAddress(const std::string& address) {
  std::size_t host = 0;
  if (address.rfind("https://", 0) == 0) {
    // The prefixes are matched in lower case only.
    host = 8;
  } else if (address.rfind("http://", 0) == 0) {
    host = 7;
  } else {
    return false;
  }
  if (host >= address.size() || address[host] == '/') return false;
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
}
