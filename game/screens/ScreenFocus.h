#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/screens/FocusChain.h"

// The focus over the screens up now, one per runtime: the buttons ("btn_*") seen
// through the "GUI Camera" other than the in-run screen's driving controls, or, while a
// dialog (FocusDialog) is shown, that dialog's own. The hosts refresh it before each
// frame, from the screens as the last frame left them, and feed it the keys' actions.
class ScreenFocus {
 public:
  static ScreenFocus& current();

  void refresh();
  FocusChain& chain() { return chain_; }
  const FocusChain& chain() const { return chain_; }

  // This frame's screen as the focus sees it: the one to focus first leads (a dialog's
  // default, else the choice that keeps the player's coins and run, then the rest from
  // the top left).
  static FocusScreen read(const engine::Camera& camera);

 private:
  FocusChain chain_;
  engine::Ref<const engine::Camera> camera_;
};
