#pragma once

#include <cstdint>

#include "game/common/GameEnums.h"
#include "game/market/Ticket.h"

namespace Market {

// Ownership of one car.
class TicketCar : public Ticket {
 public:
  // Identifier "C<car type>" ("C0", "C13"), quantity 1, no price yet: the price comes
  // with the store's configuration.
  explicit TicketCar(ePlayerCarType carType);

  static std::string IdFor(ePlayerCarType carType);

  ePlayerCarType carType() const { return m_carType; }
  // Price of the car in coins.
  std::int32_t getPrice() const { return m_price; }
  void setPrice(std::int32_t price) { m_price = price; }

  // The ticket members, then "Car".
  nlohmann::ordered_json Node() const override;
  void Parse(const nlohmann::ordered_json* node) override;
  // The stored car must be this ticket's own: a file that moves a ticket to another
  // car would make the car's look-up find nothing.
  std::string Check(const nlohmann::ordered_json& node) const override;

 private:
  ePlayerCarType m_carType;
  std::int32_t m_price = 0;
};

}  // namespace Market
