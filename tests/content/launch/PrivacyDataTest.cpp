/*
 * Checks that the shipped privacy data loads with its expected shape, and that a faulty file is
 * refused with a message that names the wrong field but never repeats the key. Each case is
 * written to a temporary directory under the name the loader looks for, and the caught message is
 * searched both for the expected words and for pieces of the key.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/launch/PrivacyData.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(PrivacyDataTest, TheShippedFileLoadsAndABadOneIsNamedWithoutShowingItsKey) {
  const content::PrivacyData shipped = content::loadPrivacyData();
  EXPECT_EQ(shipped.stackConcentKeyForAndroid.size(), 48u);
  EXPECT_TRUE(shipped.stackConcentkeyForApple.empty());
  EXPECT_NE(shipped.privacyURL, shipped.screensPrivacyURL);

  const std::string good = "0123456789abcdef0123456789abcdef0123456789abcdef";
  // Differs from the good key only in the capitals A to F of its first 16 characters, so the case
  // of the letters is the one thing wrong with it.
  const std::string nearly = "0123456789ABCDEF0123456789abcdef0123456789abcdef";
  auto file = [](const std::string& privacy, const std::string& key) {
    return R"({"privacyURL": ")" + privacy + R"(", "screensPrivacyURL": "https://example.com/p",
               "stackConcentKeyForAndroid": ")" +
           key + R"(", "stackConcentkeyForApple": ""})";
  };
  struct Case {
    std::string text;
    const char* message;
  };
  // Each row has one fault. good.substr(1) leaves 47 of the 48 characters, which tests the length
  // apart from the alphabet.
  const Case cases[] = {
      {file("https://example.com/privacy", nearly), "stackConcentKeyForAndroid: expected 48 lower-case hexadecimal"},
      {file("https://example.com/privacy", good.substr(1)), "stackConcentKeyForAndroid: expected 48"},
      {file("http://example.com/privacy", good), "privacyURL: expected an https:// address"},
      {R"({"privacyURL": "https://example.com/privacy"})", "screensPrivacyURL: missing"},
      // The key in the other platform's slot, or not a string at all.
      {R"({"privacyURL": "https://example.com/privacy", "screensPrivacyURL": "https://example.com/p",
           "stackConcentKeyForAndroid": ")" +
           good + R"(", "stackConcentkeyForApple": ")" + good + R"("})",
       "stackConcentkeyForApple: expected a string of 0 to 0 characters, got a string of 48 characters"},
      {R"({"privacyURL": "https://example.com/privacy", "screensPrivacyURL": "https://example.com/p",
           "stackConcentKeyForAndroid": 123456789012, "stackConcentkeyForApple": ""})",
       "stackConcentKeyForAndroid: expected a string of 0 to 48 characters, got a value of type number"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    std::ofstream(dir.file(content::kPrivacyDataFile)) << c.text;
    // Stays empty if the load throws nothing, and the search for the expected words then fails.
    std::string message;
    try {
      content::loadPrivacyData(dir.path());
    } catch (const content::DataFileError& error) {
      message = error.what();
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The good key repeats its 16-character pattern three times, so even the copy without its
    // first character still contains these ten digits. The key given as a number does not, hence
    // the separate search for it below.
    EXPECT_EQ(message.find("0123456789"), std::string::npos) << "the key is in the message: " << message;
    EXPECT_EQ(message.find("123456789012"), std::string::npos) << message;
    EXPECT_EQ(message.find("0123456789ABCDEF"), std::string::npos) << message;
  }
}

}  // namespace
