#pragma once

#include "engine/core/World.h"

namespace content {

// Labelled stand-in panels for the pause, revive and end-of-run screens until those
// screens are built: each shows what it stands for and reacts to nothing.
engine::TemplatePtr placeholderPauseScreenTemplate();
engine::TemplatePtr placeholderReviveScreenTemplate();
engine::TemplatePtr placeholderEndScreenTemplate();

}  // namespace content
