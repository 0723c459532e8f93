#include "game/common/IRunAds.h"

#include "engine/core/Runtime.h"
#include "game/common/InertRunAds.h"

namespace {
// Per runtime: a facade that a run registered and never cleared, or a listener it left
// with the stand-in, ends with that run and is never reached from the next one.
struct CurrentRunAds {
  InertRunAds inert;
  IRunAds* registered = nullptr;
};

CurrentRunAds& currentRunAds() { return engine::Runtime::current().slot<CurrentRunAds>(); }
}  // namespace

IRunAds& IRunAds::Current() {
  CurrentRunAds& ads = currentRunAds();
  return ads.registered ? *ads.registered : ads.inert;
}

void IRunAds::SetCurrent(IRunAds* ads) {
  // Outside a runtime nothing is registered, so there is nothing to clear.
  if (!ads && !engine::Runtime::currentOrNull()) return;
  currentRunAds().registered = ads;
}
