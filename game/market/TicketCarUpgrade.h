#pragma once

#include <array>
#include <cstdint>

#include "game/common/GameEnums.h"
#include "game/market/Ticket.h"

namespace Market {

// The upgrade line of one kind (engine, handling, brake) of one car. Its quantity
// counts the levels bought since the last reset; only the level says how far it is.
class TicketCarUpgrade : public Ticket {
 public:
  // Identifier "C<car type><E|H|B>" ("C3H"; "0" for any other kind), quantity 1, the
  // given level, no prices yet: they come with the store's configuration.
  TicketCarUpgrade(ePlayerCarType carType, eUpgradeType upgradeType, std::int32_t upgradeLevel);

  static std::string IdFor(ePlayerCarType carType, eUpgradeType upgradeType);

  ePlayerCarType carType() const { return m_carType; }
  eUpgradeType upgradeType() const { return m_upgradeType; }
  // 0 (none) up to Common::cMaxUpgrade.
  std::int32_t upgradeLevel() const { return m_upgradeLevel; }
  void setUpgradeLevel(std::int32_t level) { m_upgradeLevel = level; }
  // Entry k: the price of going from level k to k + 1.
  const std::array<std::int32_t, 3>& prices() const { return m_price; }
  void setPrices(const std::array<std::int32_t, 3>& prices) { m_price = prices; }
  // The price of the next level; 0 when there is none (at the top level), which
  // every caller checks first anyway.
  std::int32_t actualPrice() const;

  // The ticket members, then "Car", "Upgrade Type", "Upgrade Level".
  nlohmann::ordered_json Node() const override;
  // The stored level replaces the one held.
  void Parse(const nlohmann::ordered_json* node) override;
  // Car and kind must be this line's own and the level within 0..3.
  std::string Check(const nlohmann::ordered_json& node) const override;

 private:
  ePlayerCarType m_carType;
  eUpgradeType m_upgradeType;
  std::int32_t m_upgradeLevel;
  std::array<std::int32_t, 3> m_price{};
};

}  // namespace Market
