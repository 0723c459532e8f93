/*
 * Converts between a small JSON object and a player's id and token, and keeps that object in one
 * file of the data directory. read() holds all the format checks; load() passes the file's text
 * through it, and save() writes the two members it looks for.
 */
#include "services/LeaderboardToken.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonNesting.h"
#include "engine/platform/Log.h"

namespace services {

namespace {
constexpr std::size_t kLargestFile = 4096;
constexpr int kDeepestNesting = 4;

// Digits of either case pass and are kept as given.
bool isHexToken(const std::string& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

// It goes into the boards' addresses as it is.
bool isPlayerId(const std::string& text) {
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}
}  // namespace

std::optional<LeaderboardToken> LeaderboardToken::read(const std::string& json) {
  // Size and depth are checked first, so that neither a huge nor a deeply nested text is parsed.
  if (json.size() > kLargestFile || engine::jsonNestingDepth(json) > kDeepestNesting) return std::nullopt;
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  const auto player = document.find("player");
  const auto token = document.find("token");
  // The end checks must come before the iterators are used. Other members of the object are
  // ignored.
  if (player == document.end() || token == document.end() || !player->is_string() || !token->is_string())
    return std::nullopt;
  LeaderboardToken read{player->get<std::string>(), token->get<std::string>()};
  if (!isPlayerId(read.player) || !isHexToken(read.token)) return std::nullopt;
  return read;
}

std::optional<LeaderboardToken> LeaderboardToken::load(const std::string& dataDir) {
  const std::string path = engine::files::join(dataDir, kFileName);
  if (!engine::files::exists(path)) return std::nullopt;
  // An empty answer means a plain file; anything else is the reason, logged before the file is
  // read.
  if (const std::string why = engine::files::notPlainFile(path); !why.empty()) {
    engine::log::error("Online boards: " + path + " is not used: " + why);
    return std::nullopt;
  }
  const std::optional<std::string> text = engine::files::readWhole(path, kLargestFile);
  // An unreadable file and a malformed one both end as none and share the message below.
  std::optional<LeaderboardToken> token = text ? read(*text) : std::nullopt;
  // Never copied aside: a copy could be made readable by others.
  if (!token)
    engine::log::error("Online boards: " + path + " cannot be read as a player's token; the name is asked anew");
  return token;
}

bool LeaderboardToken::save(const std::string& dataDir, std::string* error) const {
  // Pairs that start with a string become an object here, not an array of arrays.
  const nlohmann::json document = {{"player", player}, {"token", token}};
  return engine::files::writeAtomically(engine::files::join(dataDir, kFileName), document.dump() + "\n", error, 0600);
}

void LeaderboardToken::forget(const std::string& dataDir) {
  // The result is ignored, so forgetting twice does no harm.
  std::remove(engine::files::join(dataDir, kFileName).c_str());
}

}  // namespace services
