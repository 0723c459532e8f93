#pragma once

#include <cstdint>
#include <vector>

#include "game/market/ITransaction.h"

namespace Market {

// Runs several transactions as one: Success once all of them have succeeded, Fail
// once for each that failed. Those that succeeded keep their effects when another
// fails. The inner transactions belong to the caller and must outlive the runs.
class TransactionMultiple : public ITransaction {
 public:
  explicit TransactionMultiple(std::vector<ITransaction*> transactions);

  const std::vector<ITransaction*>& Transactions() const { return m_transactions; }
  void setTransactions(std::vector<ITransaction*> transactions) { m_transactions = std::move(transactions); }

  float Price() const override { return 0.0f; }
  void setPrice(float) override {}
  float Quantity() const override { return 0.0f; }
  void setQuantity(float) override {}
  Market::Ticket* Ticket() const override { return nullptr; }
  void setTicket(Market::Ticket*) override {}
  Currency* Exchange() const override { return nullptr; }
  void setExchange(Currency*) override {}
  bool BuyOnce() const override { return false; }
  void setBuyOnce(bool) override {}

  // Runs every inner transaction, also after one has failed; true when all succeeded.
  // The success count is kept across runs.
  bool Excecute() override;

 private:
  std::vector<ITransaction*> m_transactions;
  std::int32_t m_successN = 0;
  TransactionHandler m_countSuccess{[this](ITransaction&) {
    ++m_successN;
    if (m_successN >= static_cast<std::int32_t>(m_transactions.size())) succeed();
  }};
  TransactionHandler m_relayFailure{[this](ITransaction&) { fail(); }};
};

}  // namespace Market
