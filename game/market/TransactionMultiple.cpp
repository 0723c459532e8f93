#include "game/market/TransactionMultiple.h"

namespace Market {

TransactionMultiple::TransactionMultiple(std::vector<ITransaction*> transactions)
    : m_transactions(std::move(transactions)) {}

bool TransactionMultiple::Excecute() {
  bool all = true;
  for (ITransaction* inner : m_transactions) {
    if (!inner) {  // nothing to run counts as a failure, not as a crash
      fail();
      all = false;
      continue;
    }
    inner->Success().add(m_countSuccess);
    inner->Fail().add(m_relayFailure);
    const bool done = inner->Excecute();
    all = all && done;
  }
  return all;
}

}  // namespace Market
