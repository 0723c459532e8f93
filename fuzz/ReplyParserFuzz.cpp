// Feeds arbitrary configuration-server replies to the reply parser and the
// cross-promotion list reader: they must never crash, read past the end or grow
// without bound.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/Log.h"
#include "game/ads/CrossPromotionManager.h"
#include "game/ads/QkReplyParser.h"

namespace {
struct CountingCache : QkReplyParser::Cache {
  std::map<std::string, std::string> values;
  void SetInt(const std::string& key, int value) override { values[key] = std::to_string(value); }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  int milliseconds = size ? data[0] * 4 : 0;
  QkReplyParser parser([milliseconds] { return milliseconds % 1000; });
  QKAdsSettings settings;
  CountingCache cache;
  parser.Apply(settings, cache, reply);

  // No value written is longer than the reply itself, plus a count.
  for (const auto& entry : cache.values) {
    if (entry.second.size() > size + 16) __builtin_trap();
  }

  CrossPromotionManager promotions;
  promotions.AddFromListText(settings._crossPromotionString, settings._crossPromotionReferrer);
  promotions.AddFromListText(reply, "&referrer=x");
  if (promotions.Ads().size() > size) __builtin_trap();
  (void)promotions.GetCrossPromotionAds();
  return 0;
}
