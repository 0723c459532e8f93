#pragma once

namespace content {

// Registers every scene of the game with the runtime's world.
void registerScenes();

// The scene the program opens on.
const char* firstSceneName();

}  // namespace content
