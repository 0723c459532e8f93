#pragma once

#include "game/common/Singleton.h"

// Stands for the analytics side of the remote-configuration service; it only says
// that it is there.
class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  void awake() override;
};
