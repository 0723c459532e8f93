/*
 * Declares a transaction that needs no payment: its price reads as 0, its currency as null, and
 * setting either has no effect.
 */
#pragma once

#include "game/market/ITransaction.h"

namespace Market {

// Gives a quantity of a ticket for nothing.
class TransactionGift : public ITransaction {
 public:
  // The type is written Market::Ticket because the member function Ticket() hides the class name
  // inside this class.
  TransactionGift(float quantity, Market::Ticket* ticket, bool buyOnce);

  float Price() const override { return 0.0f; }
  void setPrice(float) override {}
  float Quantity() const override { return m_quantity; }
  void setQuantity(float quantity) override { m_quantity = quantity; }
  Market::Ticket* Ticket() const override { return m_ticket; }
  void setTicket(Market::Ticket* ticket) override { m_ticket = ticket; }
  Currency* Exchange() const override { return nullptr; }
  void setExchange(Currency*) override {}
  bool BuyOnce() const override { return m_buyOnce; }
  void setBuyOnce(bool buyOnce) override { m_buyOnce = buyOnce; }

  bool Excecute() override;

 private:
  float m_quantity;
  // Held as a plain pointer and never deleted here, so the ticket must outlive the transaction's
  // use of it.
  Market::Ticket* m_ticket;
  bool m_buyOnce;
};

}  // namespace Market
