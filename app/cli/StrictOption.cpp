/*
 * Reads option values strictly and words the range that a refusal quotes. readNumber() does the
 * checking for the header's addNumberOption(), which turns a false into a parse error.
 */
#include "app/cli/StrictOption.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

template <class Number>
std::string rangeText(Number min, Number max) {
  if constexpr (std::is_integral_v<Number>) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  } else {
    // The type's largest value as the maximum stands for no upper limit, so the message leaves it
    // out.
    if (max == std::numeric_limits<Number>::max()) return "a number of " + numberText(min) + " or more";
    return "a number from " + numberText(min) + " to " + numberText(max);
  }
}

}  // namespace

std::string numberText(double value) {
  char text[32];
  // to_chars writes no terminating zero, so the text is built from the two pointers.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

template <class Number>
bool readNumber(const std::string& text, Number min, Number max, Number& value, std::string* expected) {
  *expected = rangeText(min, max);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars refuses a leading '+', so it is skipped here; "+-5" keeps its plus and is refused.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  Number read{};
  const auto [end, error] = std::from_chars(first, last, read);
  if (error != std::errc() || end != last) return false;
  if constexpr (std::is_floating_point_v<Number>) {
    // from_chars reads "nan" and "inf" as numbers, and a NaN would pass the range test below, as
    // both comparisons are false for it.
    if (!std::isfinite(read)) return false;
  }
  if (read < min || read > max) return false;
  value = read;
  return true;
}

// The template's body is in this file alone, so a number type not listed here fails to link.
template bool readNumber<int>(const std::string&, int, int, int&, std::string*);
template bool readNumber<std::int64_t>(const std::string&, std::int64_t, std::int64_t, std::int64_t&, std::string*);
template bool readNumber<std::uint64_t>(const std::string&, std::uint64_t, std::uint64_t, std::uint64_t&, std::string*);
template bool readNumber<double>(const std::string&, double, double, double&, std::string*);

CLI::Option* addTextOption(CLI::App& cli, const std::string& name, std::string& target,
                           const std::string& description) {
  // The target is held by reference and set during the parse, so it must outlive that; the name is
  // copied.
  return cli.add_option_function<std::string>(
      name,
      [&target, name](const std::string& text) {
        if (text.empty()) throw CLI::ValidationError(name + " must not be empty");
        target = text;
      },
      description);
}
