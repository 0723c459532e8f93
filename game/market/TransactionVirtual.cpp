/*
 * Checks ownership, funds and ticket before touching anything, so a refused purchase leaves both
 * stock and quantity as they were.
 */
#include "game/market/TransactionVirtual.h"

#include "game/market/Currency.h"
#include "game/market/Ticket.h"

namespace Market {

TransactionVirtual::TransactionVirtual(float price, float quantity, Market::Ticket* ticket, Currency* currency,
                                       bool buyOnce)
    : m_price(price), m_quantity(quantity), m_ticket(ticket), m_currency(currency), m_buyOnce(buyOnce) {}

bool TransactionVirtual::Excecute() {
  // For example, price 50 and quantity 3 cost 150; a stock of 150 passes and ends at 0.
  const float cost = m_price * m_quantity;
  if (m_buyOnce && m_ticket && m_ticket->IsBought()) return fail();
  if (!m_currency || m_currency->Stock() < cost) return fail();
  if (!m_ticket || m_quantity == 0.0f) return fail();
  m_currency->setStock(m_currency->Stock() - cost);
  m_ticket->setQuantity(m_ticket->Quantity() + m_quantity);
  return succeed();
}

}  // namespace Market
