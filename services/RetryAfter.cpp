/*
 * Narrows a view of the line step by step: matches the name, trims the value and reads its digits,
 * giving none as soon as something does not fit.
 */
#include "services/RetryAfter.h"

#include <cctype>

namespace services {

namespace {
constexpr long kLongestDelay = 24 * 60 * 60;
}  // namespace

std::optional<long> retryAfterSeconds(std::string_view line) {
  constexpr std::string_view kName = "retry-after:";
  if (line.size() < kName.size()) return std::nullopt;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return std::nullopt;
  }
  line.remove_prefix(kName.size());
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  // Six digits keep the sum below 1,000,000, so it cannot overflow; 999999 passes here and is cut
  // to 86400 below.
  if (line.empty() || line.size() > 6) return std::nullopt;
  long seconds = 0;
  for (const char digit : line) {
    if (digit < '0' || digit > '9') return std::nullopt;
    seconds = seconds * 10 + (digit - '0');
  }
  return seconds > kLongestDelay ? kLongestDelay : seconds;
}

}  // namespace services
