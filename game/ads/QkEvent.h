#pragma once

#include <functional>
#include <utility>
#include <vector>

// A result event with one bool: subscribers are called in the order they subscribed.
class QkEvent {
 public:
  using Handler = std::function<void(bool)>;
  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Raise(bool value) const {
    const std::vector<Handler> handlers = handlers_;  // a handler may subscribe another
    for (const Handler& handler : handlers) handler(value);
  }

 private:
  std::vector<Handler> handlers_;
};
