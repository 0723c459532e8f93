#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/QKAdsSettings.h"

// Reads the configuration server's "#"-separated reply into the ad settings and the
// settings cache, in two passes over the tokens. The reply is outside text: a keyword
// whose number is not an integer, or whose arguments run past the end, is skipped as
// a whole (logged) and the rest of the reply still applies.
class QkReplyParser {
 public:
  // Where the reply's cache writes go (one batch of the settings cache).
  class Cache {
   public:
    virtual ~Cache() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
  };

  // The millisecond part (0..999) of the current time; the bucket draw uses it.
  using MillisecondSource = std::function<int()>;

  QkReplyParser();
  explicit QkReplyParser(MillisecondSource millis) : millis_(std::move(millis)) {}

  // Runs both passes; true when the reply carried its own Wi-Fi priority list.
  bool Apply(QKAdsSettings& settings, Cache& cache, const std::string& buffer) const;

  // Keyword test: equal ignoring (ASCII) case.
  static bool IsValue(std::string_view line, std::string_view key);
  // A decimal 32-bit integer, optionally signed, surrounding blanks allowed.
  static std::optional<int> ParseInt(std::string_view text);
  // The next `value` tokens after `index`, each followed by "#"; `index` ends on the
  // last one taken. The caller makes sure that many tokens are there.
  static std::string LoadCad(int value, const std::vector<std::string>& lines, std::size_t& index);
  // The bucket draw: keeps a bucket already drawn, else 0 when r <= newValue, else 1,
  // where r = the millisecond part of now modulo 100; a new bucket is cached.
  static int LoadPValue(Cache& editor, const std::string& key, int currentValue, int newValue, int milliseconds);

  static std::vector<std::string> Split(const std::string& text, char separator);
  static std::string ToLower(std::string_view text);

 private:
  void PassOne(QKAdsSettings& settings, Cache& cache, const std::vector<std::string>& lines) const;
  bool PassTwo(QKAdsSettings& settings, Cache& cache, const std::vector<std::string>& lines) const;

  MillisecondSource millis_;
};
