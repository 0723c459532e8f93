#pragma once

#include "game/common/AdsEnums.h"

// Told of every ad moment that closed: `result` is true when it paid out (an
// interstitial was shown, or the reward was earned).
class IQKListener {
 public:
  virtual ~IQKListener() = default;
  virtual void OnAdClose(Placements placement, bool result) = 0;
};
