#pragma once

#include <vector>

#include "game/market/TransactionHandler.h"

namespace Market {

// The handlers of one outcome of a transaction, called in the order added.
class TransactionEvent {
 public:
  void add(const TransactionHandler& handler) { m_handlers.push_back(handler); }
  // Takes out the most recent registration of that handler.
  void remove(const TransactionHandler& handler);
  // Calls the handlers registered when it starts; handlers may add or remove others.
  void raise(ITransaction& transaction) const;
  std::size_t count() const { return m_handlers.size(); }

 private:
  std::vector<TransactionHandler> m_handlers;
};

}  // namespace Market
