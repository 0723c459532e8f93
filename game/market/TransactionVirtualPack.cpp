/*
 * Buys a pack repeatedly, each round raising the pack's own quantity, granting its contents and
 * then taking the price. Rounds are independent, so one refusal makes the whole run report failure
 * without undoing the others.
 */
#include "game/market/TransactionVirtualPack.h"

#include <cmath>
#include <limits>

#include "game/market/Currency.h"
#include "game/market/Store.h"
#include "game/market/TicketPack.h"

namespace Market {

TransactionVirtualPack::TransactionVirtualPack(float price, std::int32_t quantity, TicketPack* ticket,
                                               Currency* currency, bool buyOnce)
    : m_price(price), m_quantity(quantity), m_ticket(ticket), m_currency(currency), m_buyOnce(buyOnce) {}

void TransactionVirtualPack::setQuantity(float quantity) {
  // Converting a float beyond the int range is undefined, so the ends are explicit.
  constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
  constexpr auto kLeast = std::numeric_limits<std::int32_t>::min();
  // NaN compares false with everything, so without this test it would reach the cast below.
  if (std::isnan(quantity)) {
    m_quantity = 0;
  } else if (quantity >= static_cast<float>(kMost)) {
    m_quantity = kMost;
  } else if (quantity <= static_cast<float>(kLeast)) {
    m_quantity = kLeast;
  } else {
    m_quantity = static_cast<std::int32_t>(quantity);  // toward zero
  }
}

Market::Ticket* TransactionVirtualPack::Ticket() const { return m_ticket; }

void TransactionVirtualPack::setTicket(Market::Ticket* ticket) { m_ticket = dynamic_cast<TicketPack*>(ticket); }

bool TransactionVirtualPack::Excecute() {
  // Tested once, before the loop, so the rounds of a single run don't block one another.
  if (m_buyOnce && m_ticket && m_ticket->IsBought()) return fail();
  if (m_quantity <= 0) return succeed();
  bool good = true;
  for (std::int32_t repetition = 0; repetition < m_quantity; ++repetition) {
    // Funds are judged afresh each round. With price 100, stock 150 and a pack holding 60 of the
    // same currency, the stock goes to 110 and then 70, so two rounds pass where 150 alone covers
    // one.
    if (!m_currency || m_currency->Stock() < m_price || !m_ticket) {
      good = false;
      continue;
    }
    m_ticket->setQuantity(m_ticket->Quantity() + 1.0f);
    grantContents();
    // Compared again because the contents may have changed the paying currency's stock.
    if (m_price <= m_currency->Stock()) {
      m_currency->setStock(m_currency->Stock() - m_price);
    } else {
      good = false;
    }
  }
  return good ? succeed() : fail();
}

void TransactionVirtualPack::grantContents() {
  Store* store = Store::Instance();
  if (!store) return;
  // Tickets are looked up before currencies, so a ticket wins a shared identifier, and an unknown
  // one is skipped. A pack inside a pack only gains quantity; its own contents are not granted.
  for (const PackItem& line : m_ticket->Items()) {
    if (Market::Ticket* ticket = store->FindTicket(line.item)) {
      if (line.quantity != 0.0f) ticket->setQuantity(ticket->Quantity() + line.quantity);
    } else if (Currency* currency = store->FindCurrency(line.item)) {
      currency->setStock(currency->Stock() + line.quantity);
    }
  }
}

}  // namespace Market
