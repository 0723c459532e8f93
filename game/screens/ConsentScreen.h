#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/common/ScreenScale.h"

// What the three consent screens share: each frame, until one of its buttons has been
// answered (`realized`), the touches that ended hit-test through the "GUI Camera" and
// the name of the object met picks the button.
class ConsentScreen : public engine::Component {
 public:
  static constexpr float cRayLength = 50;

  bool realized = false;
  std::string privacyPageURL;  // set by the scene: the privacy button's page

  void start() override;
  void update() override;

 protected:
  // The button the touch ended on, by the name of its object.
  virtual void OnPointerDown(const std::string& name) = 0;
  // The back key: by default nothing, since no answer may be given by accident.
  virtual void OnBackKey() {}
  void OpenPrivacyPage();

 private:
  void ReadTouchscreen();
  ScreenScale _scale;
};
