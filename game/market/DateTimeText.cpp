/*
 * Converts between the local wall clock, chrono's local_seconds and the fixed text form of the
 * progress file. Parse walks the text once with two small readers that share one position, then
 * checks the numbers against the calendar. What Format writes for years 1 to 9999, Parse reads
 * back to the same second.
 */
#include "game/market/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace Market {

using namespace std::chrono;

local_seconds DateTimeText::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: tm_year 124, tm_mon 0 and tm_mday 5 give
  // 2024/1/5.
  const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string DateTimeText::Format(local_seconds when) {
  // floor, not truncation, keeps the time of day positive before 1970: one second before the epoch
  // is the day before at 23:59:59.
  const local_days day = floor<days>(when);
  const year_month_day date{day};
  const hh_mm_ss time{when - day};
  char text[40];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

namespace {
// Reads minDigits..maxDigits decimal digits at `at`.
bool number(std::string_view text, std::size_t& at, std::size_t minDigits, std::size_t maxDigits, int& value) {
  std::size_t digits = 0;
  value = 0;
  // Stops at maxDigits, so a longer number leaves a digit behind for the next literal to refuse.
  while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++digits;
  }
  return digits >= minDigits;
}

bool literal(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}
}  // namespace

std::optional<local_seconds> DateTimeText::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int mm = 0, dd = 0, yyyy = 0, hh = 0, mi = 0, ss = 0;
  std::size_t at = 0;
  // Runs left to right and stops at the first mismatch; the final test refuses trailing text.
  // "1/5/24 7:03:09" fails because the year needs four digits.
  const bool shaped = number(text, at, 1, 2, mm) && literal(text, at, '/') && number(text, at, 1, 2, dd) &&
                      literal(text, at, '/') && number(text, at, 4, 4, yyyy) && literal(text, at, ' ') &&
                      number(text, at, 1, 2, hh) && literal(text, at, ':') && number(text, at, 2, 2, mi) &&
                      literal(text, at, ':') && number(text, at, 2, 2, ss) && at == text.size();
  if (!shaped) return std::nullopt;
  const year_month_day date{year{yyyy}, month{static_cast<unsigned>(mm)}, day{static_cast<unsigned>(dd)}};
  // ok() refuses days the month lacks, such as 02/29/2023, but takes year 0, hence the separate
  // test.
  if (yyyy < 1 || !date.ok() || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
  return local_days{date} + hours{hh} + minutes{mi} + seconds{ss};
}

}  // namespace Market
