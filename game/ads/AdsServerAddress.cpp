/*
 * Chooses the ads configuration server's address. Resolve tries the command line, then the stored
 * preference, and falls back to the built-in default; IsValid vets the first two with a prefix
 * test and a character scan, not a full URL parse.
 */
#include "game/ads/AdsServerAddress.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/ads/QkReplyParser.h"

namespace {
std::string withoutTrailingSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}
}  // namespace

bool AdsServerAddress::IsValid(const std::string& address) {
  const std::string lower = QkReplyParser::ToLower(address);
  std::size_t hostStart = 0;
  if (lower.rfind("http://", 0) == 0) {
    hostStart = 7;
  } else if (lower.rfind("https://", 0) == 0) {
    hostStart = 8;
  } else {
    return false;
  }
  if (address.size() <= hostStart || address[hostStart] == '/') return false;
  // Control characters, spaces and non-ASCII bytes are refused, and so are "?" and "#", which
  // leaves no room for a query or fragment.
  for (unsigned char c : address) {
    if (c <= ' ' || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
        c == '|' || c == '}' || c == '?' || c == '#') {
      return false;
    }
  }
  return true;
}

std::string AdsServerAddress::Resolve(const std::string& commandLineAddress) {
  std::string stored;
  // Without a running engine the stored address stays empty and is skipped below.
  if (engine::Runtime* runtime = engine::Runtime::currentOrNull()) {
    stored = runtime->preferences().getString(kPreferenceKey, "");
  }
  for (const std::string* candidate : {&commandLineAddress, static_cast<const std::string*>(&stored)}) {
    if (candidate->empty()) continue;
    if (IsValid(*candidate)) return withoutTrailingSlash(*candidate);
    engine::log::error("QK-Ads Ads server address is not an http(s) address, ignored: " + *candidate);
  }
  return kDefault;
}
