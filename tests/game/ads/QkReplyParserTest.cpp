/*
 * Runs reply texts through the parser and compares the settings fields and cache entries that
 * result. The apply helper gives the parser a fixed clock, a copy of the starting settings and an
 * empty map as cache, so a case depends on nothing but its inputs. Settings and cache are checked
 * separately because a key may change a field at once, be cached for later, or both. The last
 * tests feed in broken replies and check that the good parts still apply.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "game/ads/QkReplyParser.h"

namespace {

using Cached = std::variant<int, std::string>;

// Keeps the stored type along with the value, so the integer 6 and the string "6" compare as
// different. A key written twice keeps the later value.
struct MapCache : QkReplyParser::Cache {
  std::map<std::string, Cached> values;
  void SetInt(const std::string& key, int value) override { values[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
};

struct Applied {
  QKAdsSettings settings;
  MapCache cache;
  bool wifiList = false;
};

// The clock returns the given milliseconds at every call, which makes the bucket draws repeatable.
// Settings and cache are filled in place, so the result holds the state after the whole reply.
Applied apply(const std::string& reply, int milliseconds = 50, QKAdsSettings start = {}) {
  Applied result{start, {}, false};
  QkReplyParser parser([milliseconds] { return milliseconds; });
  result.wifiList = parser.Apply(result.settings, result.cache, reply);
  return result;
}

// Separates a key that was never written from one written with an empty or zero value.
std::optional<Cached> cached(const Applied& applied, const std::string& key) {
  auto found = applied.cache.values.find(key);
  if (found == applied.cache.values.end()) return std::nullopt;
  return found->second;
}

TEST(QkReplyParserTest, ParseIntAcceptsOnlyDecimal32BitIntegers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // White space around the number is accepted, but not inside it. The lowest value is written as
  // -2147483647 - 1 because 2147483648 does not fit an int literal. The last row is a digit
  // outside ASCII, which must not count as decimal.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+3", 3},
      {" 5\r\n", 5},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"٣", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QkReplyParser::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(QkReplyParserTest, LiveSetpropKeysChangeTheFieldAndEveryKeyIsCachedAsSent) {
  struct Case {
    const char* reply;
    const char* cacheKey;
    int cachedValue;
    int QKAdsSettings::*field;  // none: no field changes
    int fieldValue;
  };
  // Keyword and key are matched without regard to case, but the cache key keeps the spelling sent:
  // ENABLE_Ads changes _adsEnabled and is stored as "ENABLE_Ads". The live key is
  // "ad_after_conset"; the spelling "ad_after_consent" reaches the cache alone.
  const Case cases[] = {
      {"257#SETPROP#ad_repeat_win#2", "ad_repeat_win", 2, &QKAdsSettings::_adRepeatWin, 2},
      {"257#setprop#ENABLE_Ads#0", "ENABLE_Ads", 0, &QKAdsSettings::_adsEnabled, 0},
      {"257#SETPROP#ad_after_conset#1", "ad_after_conset", 1, &QKAdsSettings::_adAfeterConsent, 1},
      {"257#SETPROP#init_ads_time#9", "init_ads_time", 9, &QKAdsSettings::_initAdsTimeout, 9},
      // Cached only: read from the cache at the next start, or never.
      {"257#SETPROP#launch_count#40", "launch_count", 40, nullptr, 0},
      {"257#SETPROP#not_a_setting#3", "not_a_setting", 3, nullptr, 0},
      {"257#SETPROP#ad_after_consent#1", "ad_after_consent", 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    const Applied applied = apply(c.reply);
    EXPECT_EQ(cached(applied, c.cacheKey), Cached(c.cachedValue)) << c.reply;
    const QKAdsSettings defaults;
    if (c.field) {
      EXPECT_EQ(applied.settings.*c.field, c.fieldValue) << c.reply;
    } else {
      // With no field expected to change, the two fields that the cached-only keys resemble are
      // compared with their defaults: launch_count must not become 40, nor the consent flag be
      // set.
      EXPECT_EQ(applied.settings._launchCount, defaults._launchCount) << c.reply;
      EXPECT_EQ(applied.settings._adAfeterConsent, defaults._adAfeterConsent) << c.reply;
    }
  }
}

TEST(QkReplyParserTest, StringPropertiesPriorityListsAndCountry) {
  // Several keywords in a row show that each one takes just its own arguments. For example, dip#2
  // takes admob and unity and stores "admob#unity#", and drp#0 takes none and gives an empty list.
  const Applied applied = apply(
      "257#SETSTRINGPROP#Feedback_Subject#Hi there#SETSTRINGPROP#server_time#2024-05-01#"
      "dip#2#admob#unity#drp#0#dip_exit#1#startapp#IPCOUNTRY#de#p2_chartboost#0#rewardhours#6");
  EXPECT_EQ(applied.settings._feedbackSubject, "Hi there");
  EXPECT_EQ(cached(applied, "Feedback_Subject"), Cached(std::string("Hi there")));
  EXPECT_EQ(applied.settings._serverTime, "2024-05-01");
  EXPECT_EQ(applied.settings._fullScreenAdsDisplayPriority, "admob#unity#");
  EXPECT_EQ(cached(applied, "diplay_interstitial_priority"), Cached(std::string("admob#unity#")));
  EXPECT_EQ(applied.settings._drp, "");
  EXPECT_EQ(applied.settings._dipExit, "startapp#");
  EXPECT_EQ(cached(applied, "country_code"), Cached(std::string("de")));
  EXPECT_EQ(applied.settings._p2Chartboost, 0);
  // The keyword and its cache key differ here: rewardhours is stored under NR_repeatHours.
  EXPECT_EQ(cached(applied, "NR_repeatHours"), Cached(6));
  EXPECT_FALSE(applied.wifiList);

  // The returned flag tells whether the reply carried a Wi-Fi list of its own.
  EXPECT_TRUE(apply("257#dipwifi#1#admob").wifiList);
  // A three-letter country is replaced by "none", while an empty one is stored as an empty string.
  EXPECT_EQ(cached(apply("257#IPCOUNTRY#deu"), "country_code"), Cached(std::string("none")));
  EXPECT_EQ(cached(apply("257#IPCOUNTRY#"), "country_code"), Cached(std::string("")));
}

TEST(QkReplyParserTest, CrossPromotionListText) {
  // The count is in pairs, a link and an image, so 2 takes the next four tokens. The stored text
  // repeats the count first and closes every token with #.
  const Applied two = apply("257#crosspromotion#2#http://a#http://a.png#http://b#http://b.png#");
  EXPECT_EQ(two.settings._crossPromotionString, "2#http://a#http://a.png#http://b#http://b.png#");
  EXPECT_EQ(cached(two, "cross_promotion_string"), Cached(two.settings._crossPromotionString));
  EXPECT_EQ(apply("257#crosspromotion#0").settings._crossPromotionString, "0#");
}

// The draw is r = milliseconds mod 100, giving bucket 0 when r is at most the percentage and 1
// otherwise. Since equality counts, 30 covers the remainders 0 to 30, which is 31 of 100.
TEST(QkReplyParserTest, BucketDrawIsMadeOnceFromTheMillisecondsOfNow) {
  struct Case {
    const char* reply;
    int milliseconds;
    int startBucket;
    int bucket;
    bool written;
  };
  // A start bucket of -1 means not drawn yet. Once a bucket is set, the draw is skipped and
  // nothing is written, so a player keeps the same bucket from one reply to the next.
  const Case cases[] = {
      {"257#P1#100", 999, -1, 0, true},  // r = 99 <= 100: always 0
      {"257#P1#-1", 0, -1, 1, true},     // r = 0 > -1: always 1
      {"257#P1#30", 130, -1, 0, true},   // r = 30
      {"257#P1#30", 131, -1, 1, true},   // r = 31
      {"257#p1#100", 0, 1, 1, false},    // a bucket already drawn stays
  };
  for (const Case& c : cases) {
    QKAdsSettings start;
    start._useP1 = c.startBucket;
    const Applied applied = apply(c.reply, c.milliseconds, start);
    EXPECT_EQ(applied.settings._useP1, c.bucket) << c.reply << " ms " << c.milliseconds;
    EXPECT_EQ(cached(applied, "use_p1").has_value(), c.written) << c.reply;
  }
  // Both draws see r = 5: it is at most 100, so P2 gives 0, and above -1, so P3 gives 1.
  const Applied three = apply("257#P2#100#P3#-1", 5);
  EXPECT_EQ(three.settings._useP2, 0);
  EXPECT_EQ(three.settings._useP3, 1);
}

// A keyword leaves the position on its last argument, and the later tests of the
// same step look at that token; pass one sees every token, arguments included.
TEST(QkReplyParserTest, PositionRulesOfTheTwoPasses) {
  // SETSTRINGPROP takes k and dip and stops on dip, which is then tested as a keyword itself and
  // reads 1 and admob as its list.
  const Applied chained = apply("257#SETSTRINGPROP#k#dip#1#admob");
  EXPECT_EQ(cached(chained, "k"), Cached(std::string("dip")));
  EXPECT_EQ(chained.settings._fullScreenAdsDisplayPriority, "admob#");

  // IPCOUNTRY is the value of note here, yet pass one still treats it as a keyword and takes fr as
  // the country.
  const Applied argument = apply("257#SETSTRINGPROP#note#IPCOUNTRY#fr");
  EXPECT_EQ(cached(argument, "country_code"), Cached(std::string("fr")));

  // Pass two does not know the pass-one keywords: "dip" after IPCOUNTRY still runs.
  const Applied after = apply("257#IPCOUNTRY#dip#2#x#y");
  EXPECT_EQ(cached(after, "country_code"), Cached(std::string("none")));  // "dip" is too long for a code
  EXPECT_EQ(after.settings._fullScreenAdsDisplayPriority, "x#y#");
}

TEST(QkReplyParserTest, MalformedKeywordsAreSkippedAndTheRestApplies) {
  struct Case {
    const char* reply;
    const char* why;
  };
  // The valid ad_repeat_die follows the broken keyword where reading has to carry on after it, and
  // precedes it where the reply ends too soon. For the huge count, two tokens a pair would be
  // 4294967294, more than a 32-bit int holds, so a bounds check must not multiply in int.
  const Case cases[] = {
      {"257#SETPROP#ad_repeat_win#two#SETPROP#ad_repeat_die#3", "non-integer value"},
      {"257#SETPROP#ad_repeat_win#99999999999#SETPROP#ad_repeat_die#3", "value out of range"},
      {"257#dip#x#SETPROP#ad_repeat_die#3", "non-integer count"},
      {"257#P1#50%#SETPROP#ad_repeat_die#3", "non-integer percentage"},
      {"257#rewardhours##SETPROP#ad_repeat_die#3", "empty number"},
      {"257#p2_chartboost#yes#SETPROP#ad_repeat_die#3", "non-integer in pass one"},
      {"257#SETPROP#ad_repeat_die#3#dip#5#a#b", "count past the end"},
      {"257#SETPROP#ad_repeat_die#3#crosspromotion#2#l#i#l2", "pairs past the end"},
      {"257#SETPROP#ad_repeat_die#3#crosspromotion#2147483647#l#i", "huge count"},
      {"257#SETPROP#ad_repeat_die#3#SETPROP#ad_repeat_win", "SETPROP past the end"},
      {"257#SETPROP#ad_repeat_die#3#SETSTRINGPROP#k", "SETSTRINGPROP past the end"},
      {"257#SETPROP#ad_repeat_die#3#IPCOUNTRY", "IPCOUNTRY at the end"},
      {"257#SETPROP#ad_repeat_die#3#P3", "P3 at the end"},
  };
  for (const Case& c : cases) {
    const Applied applied = apply(c.reply);
    EXPECT_EQ(applied.settings._adRepeatDie, 3) << c.why;
    EXPECT_EQ(applied.settings._adRepeatWin, 0) << c.why;
    // A list whose count is bad or runs past the end is dropped whole: dip#5#a#b must leave the
    // default, not "a#b#".
    EXPECT_EQ(applied.settings._fullScreenAdsDisplayPriority, QKAdsSettings{}._fullScreenAdsDisplayPriority) << c.why;
    EXPECT_EQ(applied.settings._crossPromotionString, "") << c.why;
    EXPECT_FALSE(cached(applied, "ad_repeat_win").has_value()) << c.why;
    EXPECT_FALSE(cached(applied, "country_code").has_value()) << c.why;
  }
}

// Reads past the end of a reply or of its tokens show only under the sanitizers.
TEST(QkReplyParserTest, HostileRepliesLeaveTheAdsOnAndNothingForTheSanitizersToFind) {
  // The string with a zero byte needs its explicit length, because building it from a plain
  // literal would stop at that byte.
  const std::string hostile[] = {
      "",
      "#",
      "########",
      "257",
      "257#SETPROP",
      std::string("257#SETPROP#k\0ey#1", 17),
      "257#dip#-5#a",
      "257#crosspromotion#-2147483648",
      "257#" + std::string(100000, '#'),
      "257#" + std::string(5000, 'A'),
  };
  for (const std::string& reply : hostile) {
    const Applied applied = apply(reply);
    // Ads are on by default, and none of these replies may switch them off.
    EXPECT_EQ(applied.settings._adsEnabled, 1);
  }
  // A negative count takes no names.
  EXPECT_EQ(apply("257#dip#-5#a").settings._fullScreenAdsDisplayPriority, "");
}

}  // namespace
