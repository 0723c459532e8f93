#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderers.h"

class GameLauncher;

namespace content {

// What the first scene and the loading scene both show, in the middle of any window:
// the game's name over a bar named `barName` (its material's "_Width" is the fill),
// with a line of text above the bar.
struct LaunchLayout {
  engine::GameObject& middle;
  engine::TextMesh& line;
  engine::MaterialPtr bar;
};
LaunchLayout addLaunchLayout(engine::GameObject& root, const std::string& lineName, const std::string& barName);

// The first scene's screen from its first frame: the name, what the launch is doing and
// the bar. Seen through the consent screens' "GUI Camera"; the consent popups cover it.
void addLaunchScreen(GameLauncher& launcher);

}  // namespace content
