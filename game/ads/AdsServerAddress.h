#pragma once

#include <string>

// Where the ads configuration server is: the command line's address, else the one
// stored under the preference "ads_server_url", else the built-in default (a server
// on this machine, so that a build never talks to an outside host unasked).
class AdsServerAddress {
 public:
  static constexpr const char* kPreferenceKey = "ads_server_url";
  static constexpr const char* kDefault = "http://127.0.0.1:8257";

  // An http:// or https:// address with a host and nothing that needs quoting.
  static bool IsValid(const std::string& address);
  // The address to use, without a trailing "/"; an invalid address is logged and
  // passed over.
  static std::string Resolve(const std::string& commandLineAddress);
};
