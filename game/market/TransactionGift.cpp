/*
 * Adds a quantity to a ticket without involving a currency.
 */
#include "game/market/TransactionGift.h"

#include "game/market/Ticket.h"

namespace Market {

TransactionGift::TransactionGift(float quantity, Market::Ticket* ticket, bool buyOnce)
    : m_quantity(quantity), m_ticket(ticket), m_buyOnce(buyOnce) {}

bool TransactionGift::Excecute() {
  // The null test must stay ahead of IsBought, which dereferences the ticket.
  if (!m_ticket || m_quantity == 0.0f || (m_buyOnce && m_ticket->IsBought())) return fail();
  m_ticket->setQuantity(m_ticket->Quantity() + m_quantity);
  return succeed();
}

}  // namespace Market
