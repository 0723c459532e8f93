#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "engine/core/Math.h"

namespace content {

inline constexpr const char* kHudDataFile = "hud.json";

// One on-screen control: the name the driving input reads, its caption, and its
// rectangle on the screen plane of the GUI camera (centre and size, in the units of
// a 5:3 screen that is 2 x screenHalfWidth wide and 2 x screenHalfHeight high).
struct HudControl {
  std::string name;
  std::string label;
  engine::vec2 position{0};
  engine::vec2 size{1};
};

// data/hud.json: the controls of input schemes 1, 2 and 3, and those shown in every
// scheme.
struct HudLayout {
  float screenHalfWidth = 0;
  float screenHalfHeight = 0;
  std::array<std::vector<HudControl>, 3> schemes;  // index 0 is scheme 1
  std::vector<HudControl> always;
};

// Reads and checks hud.json: known control names, each control on the screen, no two
// controls of one scheme overlapping or named alike, and every scheme drivable.
// Throws DataFileError naming the key at fault.
HudLayout loadHudLayout(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content
