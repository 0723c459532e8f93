#pragma once

#include "content/screens/ScreenKit.h"
#include "engine/core/World.h"

namespace content::screens {

// The revive offer: go on for coins or for a video, or end the run.
engine::TemplatePtr reviveScreenTemplate(const ScreenFrame& frame);

}  // namespace content::screens
