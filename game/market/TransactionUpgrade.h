#pragma once

#include "game/market/TransactionVirtual.h"

namespace Market {

class TicketCarUpgrade;

// Buys the next level of an upgrade line at the price of that level.
class TransactionUpgrade : public TransactionVirtual {
 public:
  // The price is the next level's at the moment of construction.
  TransactionUpgrade(TicketCarUpgrade* ticket, Currency* currency);

  // Fails for a line already at the top level. On success the level rises after the
  // Success handlers have run, so they still see the old level.
  bool Excecute() override;
};

}  // namespace Market
