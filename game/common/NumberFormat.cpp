#include "game/common/NumberFormat.h"

#include <cmath>
#include <cstdint>

namespace {
// Rounds half away from zero to `decimals` places and groups the whole part by
// thousands; a value that rounds to zero shows no minus sign.
std::string format(double value, int decimals) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  const double scale = decimals == 0 ? 1.0 : 10.0;
  const double scaled = std::round(std::fabs(value) * scale);
  const bool negative = value < 0 && scaled != 0;
  const auto units = static_cast<std::uint64_t>(std::fmin(scaled, 9.0e18));
  std::uint64_t whole = decimals == 0 ? units : units / 10;
  std::string digits = std::to_string(whole);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  if (decimals > 0) grouped.append(".").append(std::to_string(units % 10));
  return negative ? "-" + grouped : grouped;
}
}  // namespace

std::string NumberFormat::n0(double value) { return format(value, 0); }

std::string NumberFormat::n1(double value) { return format(value, 1); }
