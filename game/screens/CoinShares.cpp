/*
 * Splits a whole total over fractional parts by largest remainder.
 */
#include "game/screens/CoinShares.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<int> wholeShares(const std::vector<double>& parts, int total) {
  std::vector<int> shares(parts.size(), 0);
  if (parts.empty()) return shares;
  std::vector<double> lost(parts.size());
  int sum = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const double part = std::max(0.0, parts[i]);
    shares[i] = static_cast<int>(std::floor(part));
    lost[i] = part - shares[i];
    sum += shares[i];
  }
  std::vector<std::size_t> order(parts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Parts 1.5, 2.7 and 0.8 with total 5 floor to 1, 2 and 0; the two coins left go to the third
  // and second, giving 1, 3, 1. Ties keep input order.
  std::stable_sort(order.begin(), order.end(), [&lost](std::size_t a, std::size_t b) { return lost[a] > lost[b]; });
  for (std::size_t k = 0; sum < total; ++k, ++sum) ++shares[order[k % order.size()]];
  while (sum > total) {
    const auto it = std::find_if(order.rbegin(), order.rend(), [&shares](std::size_t i) { return shares[i] > 0; });
    // With a negative total every share reaches zero first; stopping here prevents an endless
    // loop.
    if (it == order.rend()) break;
    --shares[*it];
    --sum;
  }
  return shares;
}
