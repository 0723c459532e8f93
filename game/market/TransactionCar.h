#pragma once

#include "game/market/TransactionVirtual.h"

namespace Market {

class TicketCar;

// Buys one car at its price; refused when the car is already owned.
class TransactionCar : public TransactionVirtual {
 public:
  TransactionCar(TicketCar* ticket, Currency* currency);
};

}  // namespace Market
