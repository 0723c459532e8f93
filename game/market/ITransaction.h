#pragma once

#include "game/market/TransactionEvent.h"

namespace Market {

class Ticket;
class Currency;

// One exchange of the economy, taken as a unit: it succeeds whole (counts change,
// Success is raised) or fails with nothing changed (Fail is raised). Tickets and
// currencies belong to the store; a transaction only points at them and is made,
// run and dropped while they exist.
class ITransaction {
 public:
  ITransaction() = default;
  ITransaction(const ITransaction&) = delete;  // handlers hold on to the transaction
  ITransaction& operator=(const ITransaction&) = delete;
  virtual ~ITransaction() = default;

  TransactionEvent& Success() { return m_success; }
  TransactionEvent& Fail() { return m_fail; }

  virtual float Price() const = 0;
  virtual void setPrice(float price) = 0;
  virtual float Quantity() const = 0;
  virtual void setQuantity(float quantity) = 0;
  virtual Market::Ticket* Ticket() const = 0;
  virtual void setTicket(Market::Ticket* ticket) = 0;
  // The currency paid with.
  virtual Currency* Exchange() const = 0;
  virtual void setExchange(Currency* currency) = 0;
  // Refuse when the ticket is already bought.
  virtual bool BuyOnce() const = 0;
  virtual void setBuyOnce(bool buyOnce) = 0;

  // Runs the transaction; true when it succeeded.
  virtual bool Excecute() = 0;

 protected:
  bool succeed() {
    m_success.raise(*this);
    return true;
  }
  bool fail() {
    m_fail.raise(*this);
    return false;
  }

 private:
  TransactionEvent m_success;
  TransactionEvent m_fail;
};

}  // namespace Market
