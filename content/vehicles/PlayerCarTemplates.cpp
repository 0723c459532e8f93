#include "content/vehicles/PlayerCarTemplates.h"

namespace content {

const std::array<ePlayerCarType, 14>& carSelectionOrder() {
  using T = ePlayerCarType;
  static constexpr std::array<ePlayerCarType, 14> order = {
      T::CarFalcon, T::CarPontiac, T::CarHummer,  T::CarShelby,    T::CarTruck,   T::CarF100,    T::CarMercedes,
      T::CarNascar, T::CarMcLaren, T::CarCharger, T::CarAventador, T::CarBugatti, T::CarPorsche, T::CarF1};
  return order;
}

}  // namespace content
