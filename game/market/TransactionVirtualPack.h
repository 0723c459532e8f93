#pragma once

#include <cstdint>

#include "game/market/ITransaction.h"

namespace Market {

class TicketPack;

// Buys a pack a number of times, paying the price once per repetition; each
// repetition grants the pack's contents through the store's look-ups.
class TransactionVirtualPack : public ITransaction {
 public:
  TransactionVirtualPack(float price, std::int32_t quantity, TicketPack* ticket, Currency* currency, bool buyOnce);

  float Price() const override { return m_price; }
  void setPrice(float price) override { m_price = price; }
  float Quantity() const override { return static_cast<float>(m_quantity); }
  // Cut toward zero to whole repetitions.
  void setQuantity(float quantity) override;
  Market::Ticket* Ticket() const override;
  // None for a ticket that is not a pack.
  void setTicket(Market::Ticket* ticket) override;
  Currency* Exchange() const override { return m_currency; }
  void setExchange(Currency* currency) override { m_currency = currency; }
  bool BuyOnce() const override { return m_buyOnce; }
  void setBuyOnce(bool buyOnce) override { m_buyOnce = buyOnce; }

  // Repetitions applied before a refused one stay applied; the contents come before
  // the price is taken, so a pack holding the paying currency adds to it first.
  bool Excecute() override;

 private:
  void grantContents();

  float m_price;
  std::int32_t m_quantity;
  TicketPack* m_ticket;
  Currency* m_currency;
  bool m_buyOnce;
};

}  // namespace Market
