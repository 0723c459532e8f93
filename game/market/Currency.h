#pragma once

#include <string>

#include "game/market/IItemStorageable.h"

namespace Market {

// An amount of money held by the player; the game has one, the coins ("coin").
class Currency : public IItemStorageable {
 public:
  Currency(std::string id, float stock, std::string name);

  const std::string& Id() const { return m_id; }
  void setId(std::string id) { m_id = std::move(id); }
  // May rise without limit; the store never lets a purchase take it below zero.
  float Stock() const { return m_stock; }
  void setStock(float stock) { m_stock = stock; }
  // Shown to the player, never stored.
  const std::string& Name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  // {"Stock": "<stock>"}
  nlohmann::ordered_json Node() const override;
  // The stored stock replaces the one held; an entry without "Stock" empties it.
  void Parse(const nlohmann::ordered_json* node) override;
  std::string Check(const nlohmann::ordered_json& node) const override;

 private:
  std::string m_id;
  float m_stock;
  std::string m_name;
};

}  // namespace Market
