#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

// On a menu scene: after a start without a connection, finishes the ads framework's
// connection the first time the scene is entered with the network back (once per
// program), hiding the menu behind a blocking overlay meanwhile.
class ConnectNow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> block;  // set by the scene; may be absent
  engine::Ref<engine::GameObject> menu;   // set by the scene; may be absent
  // A declined, dismissed or failed consent never reads as accepted: the menu comes back
  // after this many seconds whatever the answer, without the ad services.
  float consentBoundSeconds = 10;

  void start() override;

 private:
  engine::Task CheckForConsentResult();
  void GiveTheMenuBack();
  bool consented = false;
};
