/*
 * Holds an owned item's quantity and equipped flag and moves them to and from a JSON node through
 * StoredValue. Check only reports problems and changes nothing, while Parse replaces unreadable
 * members with defaults, so Check has to come first if damage is to be noticed.
 */
#include "game/market/Ticket.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "game/market/StoredValue.h"

namespace Market {

Ticket::Ticket(std::string id, std::string name, std::string description, float quantity)
    : m_id(std::move(id)), m_description(std::move(description)), m_name(std::move(name)), m_quantity(quantity) {}

bool Ticket::IsBought() const { return m_quantity > 0.0f; }

nlohmann::ordered_json Ticket::Node() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["Equipped"] = StoredValue::Text(m_equipped);
  node["Quantity"] = StoredValue::Text(m_quantity);
  return node;
}

void Ticket::Parse(const nlohmann::ordered_json* node) {
  if (!node) return;
  const bool equipped = StoredValue::BoolOr(*node, "Equipped", false);
  const float quantity = StoredValue::FloatOr(*node, "Quantity", 0.0f);
  // Adds instead of assigning: 1 held and "2" stored give 3, and parsing the same node twice
  // counts it twice.
  if (quantity != 0.0f) m_quantity += quantity;
  // Runs after the addition so that the stored quantity can itself make the ticket owned.
  if (equipped && m_quantity > 0.0f) m_equipped = true;
}

std::string Ticket::Check(const nlohmann::ordered_json& node) const {
  std::string problem = StoredValue::CheckBool(node, "Equipped");
  if (problem.empty()) problem = StoredValue::CheckAmount(node, "Quantity");
  return problem;
}

bool Ticket::Equals(const IItemStorageable* other) const {
  const auto* ticket = dynamic_cast<const Ticket*>(other);
  return ticket && ticket->m_id == m_id;
}

std::size_t Ticket::GetHashCode() const { return std::hash<std::string>{}(m_id); }

}  // namespace Market
