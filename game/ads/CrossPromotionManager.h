#pragma once

#include <string>
#include <vector>

#include "game/ads/CrossPromotionAd.h"

// The cross-promotion entries received from the configuration server.
class CrossPromotionManager {
 public:
  // Skips an entry whose link or image address is empty.
  void AddCrossPromotionAd(const std::string& url, const std::string& imageUrl);
  // Reads the list text (count "#" then link "#" image "#" per entry), appending
  // `referrer` to every link. A count that is not a positive integer adds nothing;
  // a list shorter than its count adds what is there.
  void AddFromListText(const std::string& listText, const std::string& referrer);
  // The list text of all entries, or "" when there are none.
  std::string GetCrossPromotionAds() const;
  const std::vector<CrossPromotionAd>& Ads() const { return _ads; }

 private:
  std::vector<CrossPromotionAd> _ads;
};
