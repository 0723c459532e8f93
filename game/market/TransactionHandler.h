#pragma once

#include <functional>
#include <memory>

namespace Market {

class ITransaction;

// A callback for a transaction's outcome. Copies of one handler are the same handler,
// so a handler added twice can be taken out again registration by registration.
class TransactionHandler {
 public:
  explicit TransactionHandler(std::function<void(ITransaction&)> call)
      : m_call(std::make_shared<const std::function<void(ITransaction&)>>(std::move(call))) {}

  void operator()(ITransaction& transaction) const { (*m_call)(transaction); }

  friend bool operator==(const TransactionHandler& a, const TransactionHandler& b) { return a.m_call == b.m_call; }

 private:
  std::shared_ptr<const std::function<void(ITransaction&)>> m_call;
};

}  // namespace Market
