#pragma once

#include <string>

namespace engine {
class Runtime;
}

// What the player is told while the progress or the settings do not reach the disk;
// empty while everything is saved.
std::string saveProblemNotice(engine::Runtime& runtime);
