#include "game/common/IRunAds.h"

#include "game/common/InertRunAds.h"

namespace {
InertRunAds inertAds;
IRunAds* currentAds = nullptr;
}  // namespace

IRunAds& IRunAds::Current() { return currentAds ? *currentAds : inertAds; }

void IRunAds::SetCurrent(IRunAds* ads) { currentAds = ads; }
