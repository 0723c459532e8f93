#pragma once

#include "game/common/IQKListener.h"

// The window's close button leaves the way the menu's quit does: through the ads
// framework's exit moment, quitting when the facade reports that moment closed. A second close,
// or a program without the facade, quits at once.
class WindowCloseRequest : public IQKListener {
 public:
  WindowCloseRequest();
  ~WindowCloseRequest() override;
  WindowCloseRequest(const WindowCloseRequest&) = delete;
  WindowCloseRequest& operator=(const WindowCloseRequest&) = delete;

  // The player asked to close the window.
  void request();
  void OnAdClose(Placements placement, bool result) override;

 private:
  bool requested_ = false;
};
