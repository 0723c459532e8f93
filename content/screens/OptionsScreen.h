#pragma once

#include "content/screens/ScreenKit.h"
#include "engine/core/World.h"

namespace content::screens {

// Sound, music and the input scheme: the pause menu of a run (with resume, restart and
// main menu) and the options scene of the main menu (with back).
engine::TemplatePtr optionsScreenTemplate(const ScreenFrame& frame);

}  // namespace content::screens
