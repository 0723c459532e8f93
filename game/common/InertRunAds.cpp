/*
 * Tells the registered listeners of closed ad moments, in the order they were added.
 */
#include "game/common/InertRunAds.h"

#include <algorithm>

void InertRunAds::RemoveListener(IQKListener* l) {
  auto found = std::find(_listeners.begin(), _listeners.end(), l);
  // Erases one entry only, so a listener added twice stays registered once.
  if (found != _listeners.end()) _listeners.erase(found);
}

void InertRunAds::tell(Placements placement, bool result) {
  // Loops over a copy, because a listener that adds or removes one inside OnAdClose would
  // invalidate iterators into the member list.
  const std::vector<IQKListener*> listeners = _listeners;
  for (IQKListener* listener : listeners) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end()) {
      listener->OnAdClose(placement, result);
    }
  }
}
