#pragma once

#include <cstdint>

// Which ad moment closed, as the listeners hear it.
enum class Placements : std::int32_t { Load = 0, Win = 1, Lose = 2, Exit = 3, AdRewarded = 4, AdInterstitial = 5 };
enum class BannerPosition : std::int32_t { unknown = 0, up = 1, down = 2 };
enum class PrivacyState : std::int32_t {
  ccpa_accepted = 0,
  ccpa_declined = 1,
  gdpr_accepted = 2,
  gdpr_declined = 3,
  unkwnown = 4,
};

const char* PlacementName(Placements placement);
