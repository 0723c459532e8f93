#pragma once

#include "engine/core/World.h"

namespace content {

// Labelled stand-in panels for the pause, revive and end-of-run screens until those
// screens are built: a touch resumes from the pause and declines the revive; the end
// panel pays the run's coins in as it opens.
engine::TemplatePtr placeholderPauseScreenTemplate();
engine::TemplatePtr placeholderReviveScreenTemplate();
engine::TemplatePtr placeholderEndScreenTemplate();

}  // namespace content
