// The audience tools of QKAdsManager: the rating rule, the share sheet and the
// cross-promotion list.
#include "engine/platform/Log.h"
#include "game/ads/QKAdsManager.h"
#include "services/interfaces/ServiceLocator.h"

// Counts each call made while rating is enabled and decides whether to ask now. A yes is the value
// of _rateEnabled, not necessarily 1; a no is 0. Each such call moves the counter, so it is not a
// plain query.
int QKAdsManager::IsRateAvailable() {
  if (_rateEnabled == 0) {
    Log("IsRateAvailable() - FALSE");
    return 0;
  }
  ++_rateCounter;
  // Stored before the decision, so the count also grows when the answer is no.
  Utility::EditObject edit = Utility::BeginSetValue(Utility::GetSharedPreferences());
  Utility::SetSharedValue(edit, "rate_counter", _rateCounter);
  Utility::EndSetValue(edit);

  Log("IsRateAvailable()");
  const std::pair<const char*, int> values[] = {
      {"_rateEnabled", _rateEnabled},
      {"_alreadyRated", _alreadyRated},
      {"_shouldRepeatRate", _shouldRepeatRate},
      {"_rateSessionRepeats", _rateSessionRepeats},
      {"_rateCounter", _rateCounter},
      {"_rateSessionFrequency", _rateSessionFrequency},
      {"_ratedThisSessionCounter", _ratedThisSessionCounter},
      {"_firstRate", _firstRate},
  };
  for (const auto& [name, value] : values)
    Log(std::string("IsRateAvailable() - ") + name + ": " + std::to_string(value) + " ");

  // The first request ignores _alreadyRated and the session limit, but counts towards that limit.
  if (_rateCounter == _firstRate) {
    ++_ratedThisSessionCounter;
    return _rateEnabled;
  }
  const bool pastFirst = _rateCounter > _firstRate && (_alreadyRated != 1 || _shouldRepeatRate != 0);
  // The zero test must precede the remainder, which would otherwise divide by zero. With
  // _firstRate 3 and frequency 4, counts 7, 11 and 15 qualify while the session limit allows.
  if (pastFirst && _rateSessionFrequency != 0 && (_rateCounter - _firstRate) % _rateSessionFrequency == 0 &&
      _ratedThisSessionCounter < _rateSessionRepeats) {
    Log("IsRateAvailable() - TRUE");
    ++_ratedThisSessionCounter;
    return _rateEnabled;
  }
  Log("IsRateAvailable() - FALSE");
  return 0;
}

void QKAdsManager::Share(const std::string& subject, const std::string& message, const std::string& url) {
  auto sheet = services::ServiceLocator::current().shareSheet;
  if (!sheet) {
    engine::log::error("QK-Ads No share sheet on this platform");
    return;
  }
  // Made here, on the main thread, because the result may arrive on another one.
  Poster post = MainThread();
  sheet->share(subject, message, url, [post](const services::IShareSheet::Result& result) {
    post([result](QKAdsManager&) { Log("Share result: " + result.name + ", selected app: " + result.selectedApp); });
  });
}

void QKAdsManager::SetCrossPromotion() {
  // Needs a non-empty list and a flag of exactly 1; otherwise the stored entries stay as they are.
  if (_crossPromotionString.empty() || _crossPromotionEnabled != 1) return;
  crossPromotionManager.AddFromListText(_crossPromotionString, _crossPromotionReferrer);
}

std::string QKAdsManager::GetCrossPromotionAds() const {
  // Entries are held back until LoadRemoteConfig has handled a reply.
  return _adsServerRequestCompleted == 1 ? crossPromotionManager.GetCrossPromotionAds() : "";
}
