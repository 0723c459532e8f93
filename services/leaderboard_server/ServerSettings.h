#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "services/leaderboard_server/Verifier.h"

namespace leaderboard_server {

// The server's command line.
struct ServerSettings {
  std::string database;  // a libpq connection string
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  VerifierSettings verifier;
  int workers = 2;
  std::chrono::milliseconds workerWait{20000};  // then 503
  int threads = 32;
  std::vector<std::string> allowedOrigins;
  std::vector<std::string> trustedProxies;  // whose X-Forwarded-For names the client
  std::size_t maxBody = 8u << 20;
  int playerLimit = 30;    // submissions a minute
  int addressLimit = 120;  // posts a minute
};

// The settings, or none with `message` holding the help or what is wrong (`exitCode` 0
// for the help).
std::optional<ServerSettings> parseServerSettings(int argc, const char* const* argv, std::string* message,
                                                  int* exitCode);

}  // namespace leaderboard_server
