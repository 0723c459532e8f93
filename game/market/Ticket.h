#pragma once

#include <cstddef>
#include <string>

#include "game/market/IItemStorageable.h"

namespace Market {

// Something the player can own: a plain item, and the base of cars, upgrades and packs.
class Ticket : public IItemStorageable {
 public:
  // Not equipped.
  Ticket(std::string id, std::string name, std::string description, float quantity);

  // Unique among the store's tickets; the ticket's member name in the progress file.
  const std::string& Id() const { return m_id; }
  void setId(std::string id) { m_id = std::move(id); }
  const std::string& Description() const { return m_description; }
  void setDescription(std::string description) { m_description = std::move(description); }
  const std::string& Name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  bool Equipped() const { return m_equipped; }
  void setEquipped(bool equipped) { m_equipped = equipped; }
  float Quantity() const { return m_quantity; }
  void setQuantity(float quantity) { m_quantity = quantity; }

  // Owned: a quantity above 0.
  virtual bool IsBought() const;
  // {"Equipped": "True"|"False", "Quantity": "<quantity>"}; the identifier is the
  // member name the node is filed under, not part of it.
  nlohmann::ordered_json Node() const override;
  // The stored quantity is added to the one held (configured ownership plus what was
  // bought); a stored "True" equips only a ticket that is then owned, and a stored
  // "False" never unequips.
  void Parse(const nlohmann::ordered_json* node) override;
  std::string Check(const nlohmann::ordered_json& node) const override;

  // Same identifier, whatever the kind of ticket; never equal to anything else.
  bool Equals(const IItemStorageable* other) const;
  std::size_t GetHashCode() const;

 private:
  std::string m_id;
  std::string m_description;
  std::string m_name;
  bool m_equipped = false;
  float m_quantity;
};

}  // namespace Market
