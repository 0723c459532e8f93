/*
 * Turns a reply such as "P1#30#dip#2#x#y" into setting fields and cache entries. Apply cuts the
 * text into tokens once, then walks them twice: PassOne takes the country code and one number,
 * PassTwo the other keywords, so when both write the same cache key the second pass has the last
 * word. In both, a cursor stands on a keyword, hasArguments checks the tokens behind it before
 * they are read, ParseInt refuses a bad number, and a keyword that fails is logged while the
 * cursor stays put.
 */
#include "game/ads/QkReplyParser.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/platform/Log.h"

namespace {

using S = QKAdsSettings;

struct PriorityList {
  const char* keyword;
  std::string S::*field;
  const char* cacheKey;
};

// Keywords that carry a count and then that many network names, in test order.
const PriorityList kPriorityLists[] = {
    {"dip", &S::_fullScreenAdsDisplayPriority, "diplay_interstitial_priority"},
    {"dipwifi", &S::_fullScreenAdsDisplayPriorityWiFi, "diplay_interstitial_priority_wifi"},
    {"dip_moregames", &S::_dipMoreGames, "dip_moregames"},
    {"dip_timer", &S::_dipTimer, "dip_timer"},
    {"dip_loaded", &S::_dipLoaded, "dip_loaded"},
    {"dip_ingame", &S::_dipInGame, "dip_ingame"},
    {"dip_exit", &S::_dipExit, "dip_exit"},
    {"dip_getcoins", &S::_dipGetCoins, "dip_getcoins"},
    {"drp", &S::_drp, "display_rewarded_priority"},
};

struct Bucket {
  const char* keyword;
  int S::*field;
  const char* cacheKey;
};
const Bucket kBuckets[] = {
    {"P1", &S::_useP1, "use_p1"},
    {"P2", &S::_useP2, "use_p2"},
    {"P3", &S::_useP3, "use_p3"},
};

void skipped(const char* keyword, std::size_t position) {
  engine::log::warning("QK-Ads Server reply: skipped malformed \"" + std::string(keyword) + "\" at token " +
                       std::to_string(position));
}

// True when `count` more tokens follow `index`.
bool hasArguments(const std::vector<std::string>& lines, std::size_t index, std::int64_t count) {
  // Needs index < lines.size(), or the unsigned subtraction wraps round. With 5 tokens and index
  // 2, two follow: a count of 2 passes, 3 fails.
  return count >= 0 && static_cast<std::int64_t>(lines.size() - 1 - index) >= count;
}

int currentMilliseconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The remainder is taken in 64 bits before narrowing, since milliseconds since the epoch do not
  // fit an int.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace

QkReplyParser::QkReplyParser() : millis_(currentMilliseconds) {}

// The whole token must match, so "dip" does not catch "dipwifi", and blanks around a keyword are
// not trimmed.
bool QkReplyParser::IsValue(std::string_view line, std::string_view key) {
  if (line.size() != key.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(line[i]) != lower(key[i])) return false;
  }
  return true;
}

std::string QkReplyParser::ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<int> QkReplyParser::ParseInt(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text is.
    // The limit is one above the int maximum because -2147483648 is valid; the same digits without
    // a minus are refused below.
    if (magnitude > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// Yields at least one token and keeps empty ones: "a##b" gives a, empty, b, and a trailing
// separator adds a final empty token.
std::vector<std::string> QkReplyParser::Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find(separator, begin);
    if (end == std::string::npos) {
      parts.emplace_back(text, begin);
      return parts;
    }
    parts.emplace_back(text, begin, end - begin);
    begin = end + 1;
  }
}

std::string QkReplyParser::LoadCad(int value, const std::vector<std::string>& lines, std::size_t& index) {
  std::string joined;
  // For tokens dip, 2, x, y with index on the 2, this returns "x#y#" and leaves index on y. A
  // value of zero or less returns an empty string and leaves index alone.
  for (int i = 0; i < value; ++i) {
    ++index;
    joined += lines[index];
    joined += '#';
  }
  return joined;
}

int QkReplyParser::LoadPValue(Cache& editor, const std::string& key, int currentValue, int newValue, int milliseconds) {
  // Any value but -1 is an earlier draw and is kept without touching the cache, so a player stays
  // in one bucket when the percentage changes.
  if (currentValue != -1) return currentValue;
  const int r = milliseconds % 100;
  // With newValue 30, 730 milliseconds gives r = 30 and bucket 0, while 731 gives bucket 1.
  const int bucket = r <= newValue ? 0 : 1;
  editor.SetInt(key, bucket);
  return bucket;
}

bool QkReplyParser::Apply(QKAdsSettings& settings, Cache& cache, const std::string& buffer) const {
  const std::vector<std::string> lines = Split(buffer, '#');
  PassOne(settings, cache, lines);
  return PassTwo(settings, cache, lines);
}

void QkReplyParser::PassOne(QKAdsSettings& settings, Cache& cache, const std::vector<std::string>& lines) const {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsValue(lines[i], "IPCOUNTRY")) {
      if (!hasArguments(lines, i, 1)) {
        skipped("IPCOUNTRY", i);
        continue;
      }
      // Stepping onto the code keeps it from being tested as a keyword. Codes over two characters
      // are cached as "none"; an empty one is cached as it is.
      const std::string& code = lines[++i];
      cache.SetString("country_code", code.size() <= 2 ? code : "none");
    } else if (IsValue(lines[i], "p2_chartboost")) {
      const std::optional<int> value = hasArguments(lines, i, 1) ? ParseInt(lines[i + 1]) : std::nullopt;
      if (!value) {
        skipped("p2_chartboost", i);
        continue;
      }
      ++i;
      settings._p2Chartboost = *value;
      cache.SetInt("p2_chartboost", *value);
    }
  }
}

bool QkReplyParser::PassTwo(QKAdsSettings& settings, Cache& cache, const std::vector<std::string>& lines) const {
  bool wifiListSet = false;
  // A keyword leaves `b` on its last argument, so the later tests of the same step
  // look at that token.
  for (std::size_t b = 0; b < lines.size(); ++b) {
    if (lines[b].empty()) continue;

    if (IsValue(lines[b], "SETPROP")) {
      const std::optional<int> value = hasArguments(lines, b, 2) ? ParseInt(lines[b + 2]) : std::nullopt;
      if (value) {
        const std::string& key = lines[b + 1];
        cache.SetInt(key, *value);
        // The cache takes any key in the case it was sent, while a live field is set only when the
        // lower-cased key names one.
        if (int S::*field = S::LiveIntField(ToLower(key))) settings.*field = *value;
        b += 2;
      } else {
        skipped("SETPROP", b);
      }
    }
    if (IsValue(lines[b], "SETSTRINGPROP")) {
      if (hasArguments(lines, b, 2)) {
        const std::string& key = lines[b + 1];
        const std::string& text = lines[b + 2];
        cache.SetString(key, text);
        const std::string lower = ToLower(key);
        if (lower == "cross_promotion_referrer") settings._crossPromotionReferrer = text;
        if (lower == "server_time") settings._serverTime = text;
        if (lower == "feedback_email") settings._feedbackEmail = text;
        if (lower == "feedback_subject") settings._feedbackSubject = text;
        b += 2;
      } else {
        skipped("SETSTRINGPROP", b);
      }
    }
    for (const Bucket& bucket : kBuckets) {
      if (!IsValue(lines[b], bucket.keyword)) continue;
      const std::optional<int> percentage = hasArguments(lines, b, 1) ? ParseInt(lines[b + 1]) : std::nullopt;
      if (!percentage) {
        skipped(bucket.keyword, b);
        continue;
      }
      ++b;
      settings.*bucket.field = LoadPValue(cache, bucket.cacheKey, settings.*bucket.field, *percentage, millis_());
    }
    for (const PriorityList& list : kPriorityLists) {
      if (!IsValue(lines[b], list.keyword)) continue;
      const std::optional<int> count = hasArguments(lines, b, 1) ? ParseInt(lines[b + 1]) : std::nullopt;
      // A negative count is treated as zero: it passes the check, takes no names and overwrites
      // the list with an empty string. The check starts from the count token at b + 1, which the
      // first test has shown to exist.
      if (!count || !hasArguments(lines, b + 1, *count > 0 ? *count : 0)) {
        skipped(list.keyword, b);
        continue;
      }
      ++b;
      settings.*list.field = LoadCad(*count, lines, b);
      cache.SetString(list.cacheKey, settings.*list.field);
      if (list.field == &S::_fullScreenAdsDisplayPriorityWiFi) wifiListSet = true;
    }
    if (IsValue(lines[b], "rewardhours")) {
      const std::optional<int> hours = hasArguments(lines, b, 1) ? ParseInt(lines[b + 1]) : std::nullopt;
      if (hours) {
        ++b;
        cache.SetInt("NR_repeatHours", *hours);
      } else {
        skipped("rewardhours", b);
      }
    }
    if (IsValue(lines[b], "crosspromotion")) {
      const std::optional<int> count = hasArguments(lines, b, 1) ? ParseInt(lines[b + 1]) : std::nullopt;
      const std::int64_t pairs = count && *count > 0 ? *count : 0;
      if (count && hasArguments(lines, b + 1, 2 * pairs)) {
        ++b;
        // The count opens the stored text, then both halves of each pair follow: 1, a, b becomes
        // "1#a#b#". A negative count is stored as sent, with no pairs behind it.
        std::string list = std::to_string(*count) + "#";
        for (std::int64_t i = 0; i < pairs; ++i) {
          list += lines[++b] + "#";
          list += lines[++b] + "#";
        }
        settings._crossPromotionString = list;
        cache.SetString("cross_promotion_string", list);
      } else {
        skipped("crosspromotion", b);
      }
    }
  }
  return wifiListSet;
}
