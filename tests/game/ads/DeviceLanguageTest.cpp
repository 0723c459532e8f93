/*
 * Checks the mapping from locale names to language codes, the order in which environment variables
 * are consulted, and the single instance of the native language component. The environment test
 * changes the whole process, so it restores what it found.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/ads/DeviceLanguage.h"
#include "game/ads/QkNativeLanguage.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(DeviceLanguageTest, LocaleGivesTheLibrarysLanguageCode) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // Encoding, region and "@" suffix do not change the result, except for Chinese: plain "zh" is
  // known, while "zh" with a region or script falls back to "en" like an unknown language.
  const Case cases[] = {
      {"de_DE.UTF-8", "de"}, {"fr_CA", "fr"},       {"pt_BR.UTF-8", "pt"}, {"ja_JP.eucJP", "ja"},
      {"es", "es"},          {"hi_IN", "hi"},       {"tr_TR@euro", "tr"},  {"ar_EG", "ar"},
      {"zh", "zh"},          {"zh_CN.UTF-8", "en"},  // Chinese Simplified is not among the codes
      {"zh_TW", "en"},       {"zh-Hant", "en"},     {"en_GB", "en"},       {"sv_SE", "en"},
      {"uk_UA", "en"},       {"C", "en"},           {"POSIX", "en"},       {"", "en"},
      {"xx_YY", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceLanguage::Code(DeviceLanguage::FromLocale(c.locale)), c.code) << c.locale;
  }
}

TEST(DeviceLanguageTest, EnvironmentIsReadInItsOrderOfPrecedence) {
  const char* saved[3];
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string keep[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = std::getenv(names[i]);
    // The text is copied because setenv may invalidate the pointer from getenv. Later the pointer
    // only tells whether the variable was set.
    if (saved[i]) keep[i] = saved[i];
  }
  ::unsetenv("LC_ALL");
  ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  ::setenv("LANG", "de_DE.UTF-8", 1);
  // With LC_ALL unset, LC_MESSAGES wins over LANG.
  EXPECT_EQ(DeviceLanguage::FromEnvironment(), SystemLanguage::Italian);
  ::setenv("LC_ALL", "ko_KR", 1);
  // LC_ALL wins over both others, which are still set.
  EXPECT_EQ(DeviceLanguage::FromEnvironment(), SystemLanguage::Korean);
  for (int i = 0; i < 3; ++i) {
    // A variable that was unset must be removed again, not left as an empty string.
    if (saved[i])
      ::setenv(names[i], keep[i].c_str(), 1);
    else
      ::unsetenv(names[i]);
  }
}

TEST(DeviceLanguageTest, NativeLanguageKeepsItsFirstInstance) {
  testing_support::TestRuntime t;
  QkNativeLanguage& first = t.world().createObject("QkNativeLanguage").addComponent<QkNativeLanguage>();
  engine::GameObject& later = t.world().createObject("QkNativeLanguage (later scene)");
  later.addComponent<QkNativeLanguage>();
  // The second component takes its whole game object with it, and the first stays the instance.
  EXPECT_FALSE(later.alive());
  EXPECT_EQ(QkNativeLanguage::Instance(), &first);
  EXPECT_TRUE(first.gameObject().survivesSceneLoad());
  EXPECT_EQ(first.GetLanguageValue("title"), "");
}

}  // namespace
