#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/data/DataFile.h"
#include "engine/core/Math.h"

namespace content {

inline constexpr const char* kHudDataFile = "hud.json";

// One on-screen control: the name the driving input reads, its caption, its
// rectangle on the screen plane of the GUI camera (centre and size, in the units of
// a 5:3 screen that is 2 x screenHalfWidth wide and 2 x screenHalfHeight high), and
// the edge or corner of the screen it keeps to on screens of other shapes.
struct HudControl {
  std::string name;
  std::string label;
  engine::vec2 position{0};
  engine::vec2 size{1};
  engine::vec2 anchor{0};  // -1 .. 1 across and up: (-1, -1) the bottom-left corner, (0, 0) the middle
};

// The anchor named in hud.json ("top-left", "top", "top-right", "left", "middle",
// "right", "bottom-left", "bottom", "bottom-right"), or nothing for another word.
std::optional<engine::vec2> anchorNamed(const std::string& name);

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
