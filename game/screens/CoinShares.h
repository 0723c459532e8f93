#pragma once

#include <vector>

// Whole coins for each of `parts` that add up to exactly `total`: each part rounded down,
// and the coins that are left given one each to the parts that lost the most by it (or,
// when the parts come to more than the total, taken from the ones that lost the least).
// The end screen's rows then add up to the truncated total the store is paid.
std::vector<int> wholeShares(const std::vector<double>& parts, int total);
