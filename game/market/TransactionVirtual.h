#pragma once

#include "game/market/ITransaction.h"

namespace Market {

// Buys a quantity of a ticket for price x quantity of a currency.
class TransactionVirtual : public ITransaction {
 public:
  TransactionVirtual(float price, float quantity, Market::Ticket* ticket, Currency* currency, bool buyOnce);

  float Price() const override { return m_price; }
  void setPrice(float price) override { m_price = price; }
  float Quantity() const override { return m_quantity; }
  void setQuantity(float quantity) override { m_quantity = quantity; }
  Market::Ticket* Ticket() const override { return m_ticket; }
  void setTicket(Market::Ticket* ticket) override { m_ticket = ticket; }
  Currency* Exchange() const override { return m_currency; }
  void setExchange(Currency* currency) override { m_currency = currency; }
  bool BuyOnce() const override { return m_buyOnce; }
  void setBuyOnce(bool buyOnce) override { m_buyOnce = buyOnce; }

  // A stock exactly equal to the cost is enough.
  bool Excecute() override;

 private:
  float m_price;
  float m_quantity;
  Market::Ticket* m_ticket;
  Currency* m_currency;
  bool m_buyOnce;
};

}  // namespace Market
