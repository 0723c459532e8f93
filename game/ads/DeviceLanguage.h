#pragma once

#include <string>
#include <string_view>

// The system language as the platform names it.
enum class SystemLanguage {
  Unknown,
  Arabic,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Dutch,
  English,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Polish,
  Portuguese,
  Russian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Other,
};

class DeviceLanguage {
 public:
  // A POSIX locale name ("de_DE.UTF-8", "zh_TW", "C"): the language it names.
  static SystemLanguage FromLocale(std::string_view locale);
  // The language of the environment: LC_ALL, then LC_MESSAGES, then LANG.
  static SystemLanguage FromEnvironment();
  // The two-letter code the ads library hands out; "en" for every other language.
  static std::string Code(SystemLanguage language);
};
