#pragma once

#include "content/screens/ScreenKit.h"
#include "engine/core/World.h"

namespace content::screens {

// The choice of input scheme before the first run.
engine::TemplatePtr inputSelectionScreenTemplate(const ScreenFrame& frame);

}  // namespace content::screens
