/*
 * Loads the privacy settings, checking the form of the addresses and of the Android key before
 * returning them.
 */
#include "content/launch/PrivacyData.h"

#include <algorithm>

namespace content {

namespace {
constexpr std::size_t kAndroidKeyLength = 48;
constexpr std::size_t kLongestAddress = 2048;

std::string address(const DataNode& root, const char* key) {
  const std::string url = root.getString(key, 1, kLongestAddress);
  if (url.rfind("https://", 0) != 0) root.member(key).fail("expected an https:// address");
  return url;
}

// Spelled out because std::isxdigit would also accept A to F.
bool lowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
}  // namespace

PrivacyData loadPrivacyData(const std::string& directory) {
  const DataFile file = DataFile::load(kPrivacyDataFile, directory);
  const DataNode& root = file.root();
  PrivacyData data;
  data.privacyURL = address(root, "privacyURL");
  data.screensPrivacyURL = address(root, "screensPrivacyURL");
  // Never repeat a key in a message: it goes to the terminal and the log.
  const std::string& key = data.stackConcentKeyForAndroid =
      root.getSecret("stackConcentKeyForAndroid", 0, kAndroidKeyLength);
  // The reader lets shorter keys through, so the exact length is tested here; all_of alone would
  // pass a key of 47 digits.
  if (key.size() != kAndroidKeyLength || !std::all_of(key.begin(), key.end(), lowerHex)) {
    root.member("stackConcentKeyForAndroid").fail("expected 48 lower-case hexadecimal digits");
  }
  data.stackConcentkeyForApple = root.getSecret("stackConcentkeyForApple", 0, 0);
  return data;
}

}  // namespace content
