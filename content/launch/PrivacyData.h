#pragma once

#include <string>

#include "content/data/DataFile.h"

namespace content {

inline constexpr const char* kPrivacyDataFile = "privacy.json";

// The privacy settings of data/privacy.json: the two privacy-policy addresses and
// the consent service's application keys.
struct PrivacyData {
  std::string privacyURL;         // the consent manager's
  std::string screensPrivacyURL;  // the consent screens' privacy button
  std::string stackConcentKeyForAndroid;
  std::string stackConcentkeyForApple;
};

// Throws DataFileError naming the key at fault when the file is not sound.
PrivacyData loadPrivacyData(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content
