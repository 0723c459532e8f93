#pragma once

#include "content/screens/ScreenKit.h"
#include "engine/core/World.h"

namespace content::screens {

// The end of a run: the results with their coins, restart and main menu once the ads
// have answered, the double-coins offer and its popup.
engine::TemplatePtr endGameScreenTemplate(const ScreenFrame& frame);

}  // namespace content::screens
