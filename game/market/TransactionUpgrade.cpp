#include "game/market/TransactionUpgrade.h"

#include "game/common/Common.h"
#include "game/market/TicketCarUpgrade.h"

namespace Market {

TransactionUpgrade::TransactionUpgrade(TicketCarUpgrade* ticket, Currency* currency)
    : TransactionVirtual(ticket ? static_cast<float>(ticket->actualPrice()) : 0.0f, 1.0f, ticket, currency, false) {}

bool TransactionUpgrade::Excecute() {
  auto* upgrade = dynamic_cast<TicketCarUpgrade*>(Ticket());
  // A line at the top has no next price; selling it anyway would give a level for nothing.
  if (upgrade && upgrade->upgradeLevel() >= Common::cMaxUpgrade) return fail();
  const bool bought = TransactionVirtual::Excecute();
  if (bought && upgrade) upgrade->setUpgradeLevel(upgrade->upgradeLevel() + 1);
  return bought;
}

}  // namespace Market
