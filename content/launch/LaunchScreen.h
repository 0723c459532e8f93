#pragma once

class GameLauncher;

namespace content {

// The first scene's screen from its first frame: the game's name, what the launch is
// doing and a bar, in the middle of any window. Seen through the consent screens'
// "GUI Camera"; the consent popups cover it.
void addLaunchScreen(GameLauncher& launcher);

}  // namespace content
