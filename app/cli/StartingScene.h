#pragma once

#include <optional>
#include <string>

#include "app/cli/CommandLine.h"

// The scene to open for --scene, with the run choices applied to Configuration as
// the menus would leave them: mode, day or night, the car and its place in the car
// selection list, and the input selection marked as done. The two run scenes follow
// --night (SceneInGameNight means night). Returns nothing for an unknown scene.
std::optional<std::string> applyRunChoices(const LaunchOptions& options);

// Whether the scene is one of the two run scenes.
bool isRunScene(const std::string& scene);
