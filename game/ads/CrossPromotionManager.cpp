/*
 * Turns '#'-separated list text into stored entries and writes them back in the same form, with
 * the referrer now part of each link. Entries only accumulate here, so reading the same list twice
 * stores it twice.
 */
#include "game/ads/CrossPromotionManager.h"

#include <cstdint>

#include "game/ads/QkReplyParser.h"

void CrossPromotionManager::AddCrossPromotionAd(const std::string& url, const std::string& imageUrl) {
  if (url.empty() || imageUrl.empty()) return;
  _ads.emplace_back(url, imageUrl);
}

void CrossPromotionManager::AddFromListText(const std::string& listText, const std::string& referrer) {
  const std::vector<std::string> parts = QkReplyParser::Split(listText, '#');
  const std::optional<int> count = QkReplyParser::ParseInt(parts.front());
  if (!count || *count <= 0) return;
  // Entry 0 reads parts 1 and 2, entry 1 reads parts 3 and 4. The 64-bit index keeps 2 * i + 1
  // from overflowing for a huge count.
  for (std::int64_t i = 0; i < *count; ++i) {
    const std::size_t link = static_cast<std::size_t>(2 * i + 1);
    if (link + 1 >= parts.size()) break;
    if (parts[link].empty()) continue;  // no link: nothing to append the referrer to
    AddCrossPromotionAd(parts[link] + referrer, parts[link + 1]);
  }
}

std::string CrossPromotionManager::GetCrossPromotionAds() const {
  if (_ads.empty()) return "";
  std::string text = std::to_string(_ads.size()) + "#";
  for (const CrossPromotionAd& ad : _ads) text += ad.Link() + "#" + ad.ImageUrl() + "#";
  return text;
}
