/*
 * Supplies the listing page address and translates input scheme numbers to control pairs and back.
 */
#include "game/common/Common.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

std::string Common::urlRate() {
  const std::string fallback =
      std::string("https://play.google.com/store/apps/details?id=") + engine::Application::kIdentifier;
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  return runtime ? runtime->preferences().getString("urlRate", fallback) : fallback;
}

sInputMode Common::inputScheme(int scheme) {
  switch (scheme) {
    case 1: return {eInputMode::accelerateTouchArea, eInputMode::turnAccelerometer};
    case 3: return {eInputMode::accelerateAutomatic, eInputMode::turnTouchArea};
    // Scheme 2, and any number outside 1 to 3, gets the two-button pair.
    default: return {eInputMode::accelerateTouchButton, eInputMode::turnTouchButton};
  }
}

int Common::inputSchemeOf(const sInputMode& mode) {
  // Searches the pairs inputScheme returns, so both directions agree; a fourth scheme needs this
  // bound raised too.
  for (int scheme = 1; scheme <= 3; ++scheme) {
    if (inputScheme(scheme) == mode) return scheme;
  }
  return 0;
}
