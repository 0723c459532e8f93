#pragma once

#include "engine/core/World.h"

namespace content {

// The car's effects: the skid mark laid under a rear wheel (built hidden; the car
// shows it while it skids), the crash spark and the two flames, which remove
// themselves after a while, and the rain that nothing uses.
engine::TemplatePtr skidMarkTemplate();
engine::TemplatePtr sparkTemplate();
engine::TemplatePtr carFlamesTemplate();
engine::TemplatePtr carNitroFlamesTemplate();
engine::TemplatePtr rainTemplate();

}  // namespace content
