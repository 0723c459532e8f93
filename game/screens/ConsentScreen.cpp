/*
 * Keeps the screen scaled every frame, but passes the back key and ended touches to the subclass
 * only until realized is set.
 */
#include "game/screens/ConsentScreen.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/common/GuiTouch.h"

void ConsentScreen::start() { _scale.apply(transform()); }

void ConsentScreen::update() {
  _scale.keepUp(transform());
  if (realized) return;
  if (engine::input().backKeyDown()) OnBackKey();
  ReadTouchscreen();
}

void ConsentScreen::ReadTouchscreen() {
  for (const std::string& name : GuiTouch::endedTouchNames(cRayLength, ~0u)) {
    // Checked before each name, since handling one touch may already have answered or destroyed
    // the screen.
    if (realized || !gameObject().alive()) return;
    OnPointerDown(name);
  }
}

void ConsentScreen::OpenPrivacyPage() { engine::application().openURL(privacyPageURL); }
