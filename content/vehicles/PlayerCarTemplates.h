#pragma once

#include <array>
#include <vector>

#include "game/common/GameEnums.h"
#include "game/world/TemplatesList.h"

namespace content {

// The fourteen car types in the order of the car selection screen (position 0 first).
const std::array<ePlayerCarType, 14>& carSelectionOrder();

// The fourteen player car templates (tag "PlayerCar"), built from data/cars.json, in
// the selection order.
std::vector<TemplatesList::PlayerCarTemplate> playerCarTemplates();

}  // namespace content
