#pragma once

#include "content/data/HudLayout.h"
#include "engine/core/World.h"

namespace content {

// The in-run screen (tag "HUD"): the driving input with the control layouts of the
// three schemes, the read-outs with their sliding bonus panels and bars, and the
// cracked-glass overlay.
engine::TemplatePtr inGameScreenTemplate(const HudLayout& layout);

}  // namespace content
