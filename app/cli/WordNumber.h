#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

// A number that is the whole word, as the game's own text files write it: no sign but
// '-', no spaces, nothing after it; finite when it is a floating-point one.
template <typename Number>
bool parseWordNumber(const std::string& word, Number& value) {
  if (word.empty()) return false;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return false;
  if constexpr (std::is_floating_point_v<Number>) return std::isfinite(value);
  return true;
}
