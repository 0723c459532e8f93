/*
 * Turns a currency's stock into a text node for the progress file and back; identifier and name
 * are left out of the node.
 */
#include "game/market/Currency.h"

#include <nlohmann/json.hpp>

#include "game/market/StoredValue.h"

namespace Market {

Currency::Currency(std::string id, float stock, std::string name)
    : m_id(std::move(id)), m_stock(stock), m_name(std::move(name)) {}

nlohmann::ordered_json Currency::Node() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["Stock"] = StoredValue::Text(m_stock);
  return node;
}

void Currency::Parse(const nlohmann::ordered_json* node) {
  // Without a node the stock held stays, unlike a node that lacks "Stock".
  if (!node) return;
  m_stock = StoredValue::FloatOr(*node, "Stock", 0.0f);
}

std::string Currency::Check(const nlohmann::ordered_json& node) const { return StoredValue::CheckAmount(node, "Stock"); }

}  // namespace Market
