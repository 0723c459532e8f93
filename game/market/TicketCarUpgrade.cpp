/*
 * Maps one car's upgrade line to its progress-file node and back, and prices its next level. Car,
 * kind and level are stored as number text after the ticket members. Parse overwrites those three
 * fields untested, so Check is what ties a node to this line.
 */
#include "game/market/TicketCarUpgrade.h"

#include <nlohmann/json.hpp>

#include "game/common/Common.h"
#include "game/market/StoredValue.h"

namespace Market {

TicketCarUpgrade::TicketCarUpgrade(ePlayerCarType carType, eUpgradeType upgradeType, std::int32_t upgradeLevel)
    : Ticket(IdFor(carType, upgradeType), "", "", 1.0f),
      m_carType(carType),
      m_upgradeType(upgradeType),
      m_upgradeLevel(upgradeLevel) {}

// The result is the member name in the progress file, so a changed letter would no longer match
// existing saves.
std::string TicketCarUpgrade::IdFor(ePlayerCarType carType, eUpgradeType upgradeType) {
  const char* kind = "0";
  switch (upgradeType) {
    case eUpgradeType::Engine: kind = "E"; break;
    case eUpgradeType::Handling: kind = "H"; break;
    case eUpgradeType::Brake: kind = "B"; break;
  }
  return std::string("C").append(std::to_string(static_cast<std::int32_t>(carType))).append(kind);
}

std::int32_t TicketCarUpgrade::actualPrice() const {
  // With three prices, level 2 reads the last entry and level 3 gives 0.
  if (m_upgradeLevel < 0 || m_upgradeLevel >= static_cast<std::int32_t>(m_price.size())) return 0;
  return m_price[static_cast<std::size_t>(m_upgradeLevel)];
}

nlohmann::ordered_json TicketCarUpgrade::Node() const {
  nlohmann::ordered_json node = Ticket::Node();
  node["Car"] = StoredValue::Text(static_cast<std::int32_t>(m_carType));
  node["Upgrade Type"] = StoredValue::Text(static_cast<std::int32_t>(m_upgradeType));
  node["Upgrade Level"] = StoredValue::Text(m_upgradeLevel);
  return node;
}

void TicketCarUpgrade::Parse(const nlohmann::ordered_json* node) {
  Ticket::Parse(node);
  // A null node leaves car, kind and level as they were; a missing member sets its field to 0.
  if (!node) return;
  m_carType = static_cast<ePlayerCarType>(StoredValue::IntOr(*node, "Car", 0));
  m_upgradeType = static_cast<eUpgradeType>(StoredValue::IntOr(*node, "Upgrade Type", 0));
  m_upgradeLevel = StoredValue::IntOr(*node, "Upgrade Level", 0);
}

std::string TicketCarUpgrade::Check(const nlohmann::ordered_json& node) const {
  const auto car = static_cast<std::int32_t>(m_carType);
  const auto kind = static_cast<std::int32_t>(m_upgradeType);
  std::string problem = Ticket::Check(node);
  // Equal bounds demand an exact match; a missing member counts as 0, as in Parse, so car 3
  // refuses a node without "Car".
  if (problem.empty()) problem = StoredValue::CheckInt(node, "Car", 0, car, car);
  if (problem.empty()) problem = StoredValue::CheckInt(node, "Upgrade Type", 0, kind, kind);
  if (problem.empty()) problem = StoredValue::CheckInt(node, "Upgrade Level", 0, 0, Common::cMaxUpgrade);
  return problem;
}

}  // namespace Market
