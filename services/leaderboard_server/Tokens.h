#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace leaderboard_server {

// A player's secret: 32 bytes of the system's random source as 64 lower-case hex
// digits; none when the source fails.
std::optional<std::string> newToken();
// SHA-256 of `bytes`, 64 lower-case hex digits: what the database keeps of a token, and
// the fingerprint of a recording.
std::string sha256Hex(std::string_view bytes);
// The token of an "Authorization: Bearer TOKEN" header, or none.
std::optional<std::string> bearerToken(const std::string& header);

}  // namespace leaderboard_server
