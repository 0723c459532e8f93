#pragma once

#include <string>

namespace Market {

// One line of a pack: how many of a ticket or currency it grants.
struct PackItem {
  std::string item;  // identifier of a ticket or a currency
  float quantity = 0.0f;
};

}  // namespace Market
