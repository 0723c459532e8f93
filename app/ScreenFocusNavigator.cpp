/*
 * Translates between action names and the focus chain's own actions through one table, read in
 * both directions. Names the table lacks are dropped on the way in, and an empty name on the way
 * out means the chain took nothing.
 */
#include "app/ScreenFocusNavigator.h"

#include <utility>

#include "desktop/input/ControlBindings.h"

namespace {
const std::pair<std::string_view, FocusAction> kActions[] = {
    {desktop::actions::kFocusUp, FocusAction::Up},        {desktop::actions::kFocusDown, FocusAction::Down},
    {desktop::actions::kFocusLeft, FocusAction::Left},    {desktop::actions::kFocusRight, FocusAction::Right},
    {desktop::actions::kPress, FocusAction::Press},       {desktop::actions::kBack, FocusAction::Back},
    {desktop::actions::kPageLeft, FocusAction::PageLeft}, {desktop::actions::kPageRight, FocusAction::PageRight},
    {desktop::controls::kPause, FocusAction::Resume},
};
}  // namespace

std::string_view ScreenFocusNavigator::take(const std::vector<std::string_view>& actions, engine::Input& input) {
  std::vector<FocusAction> ours;
  for (std::string_view action : actions) {
    for (const auto& [name, focusAction] : kActions) {
      if (name == action) ours.push_back(focusAction);
    }
  }
  // The chain is asked even when no name matched, with an empty list.
  const std::optional<FocusAction> taken = chain_.take(ours, input);
  if (!taken) return {};
  // The first row with the taken action gives the name, so two names sharing one action would both
  // come back as the earlier.
  for (const auto& [name, focusAction] : kActions) {
    if (focusAction == *taken) return name;
  }
  return {};
}

std::optional<desktop::FocusFrame> ScreenFocusNavigator::focusedFrame() const {
  const FocusButton* focused = chain_.focused();
  if (!focused) return std::nullopt;
  return desktop::FocusFrame{focused->min, focused->max};
}
