/*
 * Keeps handlers in registration order, duplicates included.
 */
#include "game/market/TransactionEvent.h"

#include <algorithm>

namespace Market {

void TransactionEvent::remove(const TransactionHandler& handler) {
  const auto last = std::find(m_handlers.rbegin(), m_handlers.rend(), handler);
  // A reverse iterator's base lies one element further on, hence the step before converting. With
  // A, B, A, removing A leaves A, B.
  if (last != m_handlers.rend()) m_handlers.erase(std::next(last).base());
}

void TransactionEvent::raise(ITransaction& transaction) const {
  // Iterates over a copy, because a handler that changes the list would invalidate the iterators.
  const std::vector<TransactionHandler> handlers = m_handlers;
  for (const TransactionHandler& handler : handlers) handler(transaction);
}

}  // namespace Market
