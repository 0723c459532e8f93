#pragma once

#include <string>

#include "engine/core/World.h"

namespace content {

// The game's resources by the names the loader asks for: "TemplatesObjects",
// "TemplatesPlayerCars", "TemplatesIAcars", "TemplatesRoads" (their data read and
// checked), "TemplatesList" (the template registry), "MusicSource" (the music player);
// none for an unknown name.
engine::TemplatePtr gameResourceTemplate(const std::string& name);
// Brings an asset into memory: "Music/tr1" … "Music/tr4".
void preloadGameAsset(const std::string& name);

}  // namespace content
