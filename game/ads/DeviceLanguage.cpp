/*
 * Maps a POSIX locale name to a SystemLanguage, and such a value to a two-letter code.
 * FromEnvironment chooses the variable and leaves the parsing to FromLocale; Code is a separate
 * step that the caller makes. No state is kept, so the environment is read again on each call.
 */
#include "game/ads/DeviceLanguage.h"

#include <cstdlib>

#include "game/ads/QkReplyParser.h"

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
  // Encoding and modifier go first: "de_DE.UTF-8" becomes "de_de", which then splits into language
  // "de" and region "de". Without a match the position is npos, and substr keeps the whole text.
  const std::string lower = QkReplyParser::ToLower(locale.substr(0, locale.find_first_of(".@")));
  const std::string language = lower.substr(0, lower.find_first_of("_-"));
  // The sizes differ only if a separator was found, so the start position is at most the length
  // and substr cannot throw. "de_" gives an empty region.
  const std::string region = language.size() < lower.size() ? lower.substr(language.size() + 1) : "";
  if (language == "zh") {
    if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  struct Entry {
    const char* code;
    SystemLanguage language;
  };
  static const Entry kLanguages[] = {
      {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},   {"en", SystemLanguage::English},
      {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},  {"el", SystemLanguage::Greek},
      {"he", SystemLanguage::Hebrew},     {"hi", SystemLanguage::Hindi},   {"hu", SystemLanguage::Hungarian},
      {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},     {"pl", SystemLanguage::Polish},  {"pt", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
      {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
      {"vi", SystemLanguage::Vietnamese},
  };
  // "C" and "POSIX" are locales that name no language, hence Unknown. Other is kept for a language
  // that was named but is not in the table.
  if (language.empty() || language == "c" || language == "posix") return SystemLanguage::Unknown;
  for (const Entry& entry : kLanguages) {
    if (language == entry.code) return entry.language;
  }
  return SystemLanguage::Other;
}

SystemLanguage DeviceLanguage::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset: LC_ALL="" with LANG="fr_FR" gives French. A set
    // LC_ALL="C" ends the search with Unknown.
    if (value && *value) return FromLocale(value);
  }
  return SystemLanguage::Unknown;
}

std::string DeviceLanguage::Code(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Arabic: return "ar";
    case SystemLanguage::Chinese: return "zh";
    case SystemLanguage::Dutch: return "nl";
    case SystemLanguage::French: return "fr";
    case SystemLanguage::German: return "de";
    case SystemLanguage::Indonesian: return "id";
    case SystemLanguage::Italian: return "it";
    case SystemLanguage::Japanese: return "ja";
    case SystemLanguage::Korean: return "ko";
    case SystemLanguage::Polish: return "pl";
    case SystemLanguage::Portuguese: return "pt";
    case SystemLanguage::Russian: return "ru";
    case SystemLanguage::Spanish: return "es";
    case SystemLanguage::Thai: return "th";
    case SystemLanguage::Turkish: return "tr";
    case SystemLanguage::Hindi: return "hi";
    default: return "en";
  }
}
