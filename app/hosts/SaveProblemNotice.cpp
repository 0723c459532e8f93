/*
 * Asks the store first: when both saves have failed, only the progress is told of. Without a
 * store, the settings alone are checked.
 */
#include "app/hosts/SaveProblemNotice.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Preferences.h"
#include "game/market/Store.h"

std::string saveProblemNotice(engine::Runtime& runtime) {
  const Market::Store* store = Market::Store::Instance();
  if (store && store->lastSaveFailed()) return "Your progress could not be saved: is the disk full or read-only?";
  if (runtime.preferences().saveFailed()) return "Your settings could not be saved: is the disk full or read-only?";
  return {};
}
