/*
 * Adds up the counts and latencies of requests and draws totals and percentiles from them.
 */
#include "services/leaderboard_load/RequestFigures.h"

#include <algorithm>
#include <cmath>

namespace services {

void RequestFigures::add(const RequestFigures& other) {
  sent += other.sent;
  for (const auto& [status, n] : other.statuses) statuses[status] += n;
  noAnswer += other.noAnswer;
  cutAtDeadline += other.cutAtDeadline;
  seconds.insert(seconds.end(), other.seconds.begin(), other.seconds.end());
}

int RequestFigures::count(long status) const {
  const auto found = statuses.find(status);
  return found == statuses.end() ? 0 : found->second;
}

int RequestFigures::inClass(int hundreds) const {
  int n = 0;
  for (const auto& [status, count] : statuses) {
    if (status / 100 == hundreds) n += count;
  }
  return n;
}

double RequestFigures::percentile(double share) {
  if (seconds.empty()) return 0;
  std::sort(seconds.begin(), seconds.end());
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(seconds.size())));
  // Ranks count from 1: a share of 0.5 over 4 latencies gives rank 2, the second smallest. The
  // clamp lifts the rank 0 of a zero share to 1, the smallest.
  return seconds[std::clamp<std::size_t>(rank, 1, seconds.size()) - 1];
}

}  // namespace services
