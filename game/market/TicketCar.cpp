/*
 * Extends the plain ticket's node with the car type, running the base step first in each of Node,
 * Parse and Check. The identifier is built from the car type once, at construction, and Parse does
 * not rebuild it.
 */
#include "game/market/TicketCar.h"

#include <nlohmann/json.hpp>

#include "game/market/StoredValue.h"

namespace Market {

TicketCar::TicketCar(ePlayerCarType carType) : Ticket(IdFor(carType), "", "", 1.0f), m_carType(carType) {}

std::string TicketCar::IdFor(ePlayerCarType carType) { return std::string("C").append(std::to_string(static_cast<std::int32_t>(carType))); }

nlohmann::ordered_json TicketCar::Node() const {
  nlohmann::ordered_json node = Ticket::Node();
  node["Car"] = StoredValue::Text(static_cast<std::int32_t>(m_carType));
  return node;
}

void TicketCar::Parse(const nlohmann::ordered_json* node) {
  Ticket::Parse(node);
  if (!node) return;
  m_carType = static_cast<ePlayerCarType>(StoredValue::IntOr(*node, "Car", 0));
}

std::string TicketCar::Check(const nlohmann::ordered_json& node) const {
  std::string problem = Ticket::Check(node);
  const auto own = static_cast<std::int32_t>(m_carType);
  // With equal bounds only this ticket's own car passes. A missing "Car" reads as 0, so it is
  // accepted for car type 0 alone.
  if (problem.empty()) problem = StoredValue::CheckInt(node, "Car", 0, own, own);
  return problem;
}

}  // namespace Market
