/*
 * Turns the HUD data file into a checked layout. The screen's half sizes are read first, because
 * readControls holds every control against them. Each scheme is then tested for the controls
 * driving needs, stored, and compared pair by pair together with the controls common to all
 * schemes. The checks rely on fail() throwing, so a layout is returned only when all of them pass.
 */
#include "content/data/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/data/DataVectors.h"
#include "game/common/ButtonNames.h"

namespace content {

namespace {
namespace in_run = ButtonNames::InRun;

const std::set<std::string> kControlNames = {
    in_run::btn_accelerate, in_run::area_accelerate, in_run::btn_brake,  in_run::area_brake,
    in_run::btn_left,       in_run::area_turn_left,  in_run::btn_right,  in_run::area_turn_right,
    in_run::btn_nitro,      in_run::btn_horn,        in_run::btn_camara, in_run::btn_pause,
};

// What a scheme needs to drive at all: one of each group.
const std::array<std::vector<std::vector<std::string>>, 3> kNeeded = {{
    {{in_run::area_accelerate, in_run::btn_accelerate}, {in_run::area_brake, in_run::btn_brake}},  // steering by tilt
    {{in_run::btn_left, in_run::area_turn_left},
     {in_run::btn_right, in_run::area_turn_right},
     {in_run::btn_accelerate, in_run::area_accelerate},
     {in_run::btn_brake, in_run::area_brake}},
    {{in_run::btn_left, in_run::area_turn_left},
     {in_run::btn_right, in_run::area_turn_right},
     {in_run::btn_brake, in_run::area_brake}},  // accelerates by itself
}};

// Keeps the data node beside the control made from it, so that the later checks between controls
// can still report the place in the file.
struct Read {
  HudControl control;
  DataNode node;
};

// Checks that need one control alone are made here; loadHudLayout makes those between controls. A
// missing or unknown anchor must fail before the optional is dereferenced.
std::vector<Read> readControls(const DataNode& root, const std::string& key, float halfWidth, float halfHeight) {
  std::vector<Read> controls;
  for (const DataNode& node : root.getArray(key, 0, 32)) {
    HudControl control;
    control.name = node.getString("name", 1, 64);
    if (!kControlNames.count(control.name)) node.member("name").fail("\"" + control.name + "\" is not a control name");
    control.label = node.getString("label", 0, 16);
    const std::string anchor = node.getString("anchor", 1, 16);
    const std::optional<engine::vec2> corner = anchorNamed(anchor);
    if (!corner) node.member("anchor").fail("\"" + anchor + "\" is not an edge or corner of the screen");
    control.anchor = *corner;
    // One range serves both numbers of the size, and likewise of the position, so it is only a
    // coarse limit; the edge test below is what holds the height to the screen.
    control.size = getVec2(node, "size", 0.3f, 2 * halfWidth);
    control.position = getVec2(node, "position", -halfWidth, halfWidth);
    // Position is the centre, so half the size is added: with a half width of 5, a control 2 wide
    // fits at x = 4 (4 + 1 = 5) but not at 4.1. The small tolerance lets rounding pass for a
    // control flush with the edge.
    if (std::fabs(control.position.x) + control.size.x / 2 > halfWidth + 1e-4f ||
        std::fabs(control.position.y) + control.size.y / 2 > halfHeight + 1e-4f) {
      node.member("position").fail("the control reaches off the screen");
    }
    controls.push_back({control, node});
  }
  return controls;
}

// Rectangles overlap when their centres are closer than half their summed sizes on both axes. The
// comparison is strict, so controls may touch: two of width 2 at x = 0 and x = 2 are 2 apart,
// which is not less than 2.
bool overlap(const HudControl& a, const HudControl& b) {
  return std::fabs(a.position.x - b.position.x) < (a.size.x + b.size.x) / 2 &&
         std::fabs(a.position.y - b.position.y) < (a.size.y + b.size.y) / 2;
}
}  // namespace

std::optional<engine::vec2> anchorNamed(const std::string& name) {
  static const std::array<std::pair<const char*, engine::vec2>, 9> kAnchors = {{
      {"top-left", {-1, 1}},
      {"top", {0, 1}},
      {"top-right", {1, 1}},
      {"left", {-1, 0}},
      {"middle", {0, 0}},
      {"right", {1, 0}},
      {"bottom-left", {-1, -1}},
      {"bottom", {0, -1}},
      {"bottom-right", {1, -1}},
  }};
  for (const auto& [word, anchor] : kAnchors) {
    if (name == word) return anchor;
  }
  return std::nullopt;
}

HudLayout loadHudLayout(const std::string& directory) {
  const DataFile file = DataFile::load(kHudDataFile, directory);
  const DataNode& root = file.root();
  HudLayout layout;
  layout.screenHalfWidth = static_cast<float>(root.getFloat("screenHalfWidth", 1, 100));
  layout.screenHalfHeight = static_cast<float>(root.getFloat("screenHalfHeight", 1, 100));
  const std::vector<Read> always = readControls(root, "always", layout.screenHalfWidth, layout.screenHalfHeight);
  for (std::size_t scheme = 0; scheme < layout.schemes.size(); ++scheme) {
    const std::string key = "Input" + std::to_string(scheme + 1);
    std::vector<Read> shown = readControls(root, key, layout.screenHalfWidth, layout.screenHalfHeight);
    // Runs before the common controls are added, so a scheme must itself hold one name from each
    // group.
    for (const auto& group : kNeeded[scheme]) {
      const bool present = std::any_of(shown.begin(), shown.end(), [&](const Read& r) {
        return std::find(group.begin(), group.end(), r.control.name) != group.end();
      });
      if (!present) root.member(key).fail("the scheme has no \"" + group.front() + "\" or \"" + group.back() + "\"");
    }
    // Must come before the insert below, or the common controls would be stored in each scheme as
    // well as in the layout's own list.
    for (const Read& read : shown) layout.schemes[scheme].push_back(read.control);
    shown.insert(shown.end(), always.begin(), always.end());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Each pair is compared once, and the later control takes the blame. Common controls come
      // last, so a clash with a scheme's control is reported at the common one.
      for (std::size_t j = 0; j < i; ++j) {
        if (shown[i].control.name == shown[j].control.name) {
          shown[i].node.member("name").fail("\"" + shown[i].control.name + "\" is already on this screen");
        }
        if (overlap(shown[i].control, shown[j].control)) {
          shown[i].node.member("position").fail("overlaps \"" + shown[j].control.name + "\"");
        }
      }
    }
  }
  for (const Read& read : always) layout.always.push_back(read.control);
  return layout;
}

}  // namespace content
