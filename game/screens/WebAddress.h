#pragma once

#include <string>

// Addresses that outside settings may open in the browser.
class WebAddress {
 public:
  WebAddress() = delete;

  // An http or https address with a host, and no spaces or control characters.
  static bool isWebAddress(const std::string& address);
};
