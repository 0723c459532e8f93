#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Market {

// Local date and time as the progress file keeps it: "MM/dd/yyyy HH:mm:ss" (month,
// day, year, 24-hour clock), the same on every machine whatever its locale.
class DateTimeText {
 public:
  DateTimeText() = delete;

  static std::chrono::local_seconds Now();
  static std::string Format(std::chrono::local_seconds when);
  // Also takes month, day and hour without a leading zero; none for anything that is
  // not a real date and time of years 1 to 9999.
  static std::optional<std::chrono::local_seconds> Parse(std::string_view text);
};

}  // namespace Market
