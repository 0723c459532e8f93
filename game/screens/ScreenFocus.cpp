/*
 * Turns the controls now on the screen into the FocusScreen that the focus chain works on.
 * refresh() looks the camera up while it has none and hands the chain an empty screen if there is
 * still none. read() keeps the shown dialog's controls or, without a dialog, those named as
 * buttons, and sorts them so that the one to focus first leads.
 */
#include "game/screens/ScreenFocus.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/common/ButtonNames.h"
#include "game/common/FocusDialog.h"
#include "game/common/GuiTouch.h"
#include "game/screens/FocusPanel.h"
#include "game/screens/ScreenButtons.h"

namespace {
// Focused first when a screen comes up: an Enter pressed by habit must never pay or
// leave, and on the menus it takes the way forward, not back; the options start on
// their first setting, not on the cross that closes them.
const std::vector<std::string> kFocusFirst = {ButtonNames::Pause::btn_resume, ButtonNames::Revive::btn_skip,
                                              ButtonNames::btn_restart,       ButtonNames::btn_play,
                                              ButtonNames::Mode::btn_oneway,  ButtonNames::Time::btn_day,
                                              ButtonNames::Options::btn_sound};

// Searching backwards from position 0 can match at the very start alone, so this is a prefix test.
bool isButton(const std::string& name) { return name.rfind("btn_", 0) == 0; }

engine::GameObject& rootOf(engine::GameObject& object) {
  engine::Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  return root->gameObject();
}
}  // namespace

ScreenFocus& ScreenFocus::current() { return engine::Runtime::current().slot<ScreenFocus>(); }

void ScreenFocus::refresh() {
  if (!camera_) camera_ = GuiTouch::guiCamera();
  chain_.refresh(camera_ ? read(*camera_) : FocusScreen{});
}

FocusScreen ScreenFocus::read(const engine::Camera& camera) {
  FocusScreen screen;
  const FocusDialog* dialog = FocusDialog::shown();
  std::vector<std::string> first = kFocusFirst;
  if (dialog) {
    screen.dialog = &dialog->gameObject();
    screen.closeButton = dialog->closeButton;
    // The dialog's default replaces the whole list, so no menu name can outrank it.
    first = {dialog->defaultButton};
  }
  const std::vector<FocusPanel*> panels = engine::world().findObjectsOfType<FocusPanel>();
  for (const FocusPanel* panel : panels) {
    screen.entrances.push_back({panel->entrance, panel->entryWay, &panel->gameObject()});
  }
  const auto panelOf = [&panels](const engine::GameObject& object) -> engine::GameObject* {
    for (FocusPanel* panel : panels) {
      if (object.transform().isChildOf(panel->transform())) return &panel->gameObject();
    }
    return nullptr;
  };
  for (ScreenButton& shown : shownScreenButtons(camera)) {
    if (dialog) {
      // A dialog's two answers count even when their names lack the button prefix; its other
      // controls need it.
      const bool answer = shown.name == dialog->defaultButton || shown.name == dialog->closeButton;
      if (!dialog->holds(*shown.object) || !(answer || isButton(shown.name))) continue;
    } else if (!isButton(shown.name)) {
      continue;
    }
    screen.buttons.push_back(
        {std::move(shown.name), shown.centre, shown.min, shown.max, &rootOf(*shown.object), panelOf(*shown.object)});
  }
  // A name missing from `first` ranks at the list's length: 7 on the menus, 1 in a dialog. Such
  // buttons come after the listed ones and are ordered by place.
  const auto rank = [&](const FocusButton& b) { return std::find(first.begin(), first.end(), b.name) - first.begin(); };
  std::stable_sort(screen.buttons.begin(), screen.buttons.end(), [&](const FocusButton& a, const FocusButton& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    // Screen y grows upwards, so the larger y is the higher button and goes first.
    if (a.centre.y != b.centre.y) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  });
  return screen;
}
