#include "game/common/FocusDialog.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"

namespace {
// Asked for by every touch's ray: kept as the dialogs show and hide, not searched for.
struct ShownDialogs {
  std::vector<const FocusDialog*> inOrder;  // the newest last
};
std::vector<const FocusDialog*>& shownDialogs() { return engine::Runtime::current().slot<ShownDialogs>().inOrder; }
}  // namespace

void FocusDialog::onEnable() { shownDialogs().push_back(this); }

void FocusDialog::onDisable() { std::erase(shownDialogs(), this); }

const FocusDialog* FocusDialog::shown() {
  const std::vector<const FocusDialog*>& dialogs = shownDialogs();
  return dialogs.empty() ? nullptr : dialogs.back();
}

bool FocusDialog::holds(const engine::GameObject& object) const { return object.transform().isChildOf(transform()); }
