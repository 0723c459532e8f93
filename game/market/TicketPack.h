#pragma once

#include <vector>

#include "game/market/PackItem.h"
#include "game/market/Ticket.h"

namespace Market {

// A bundle of tickets and currency. Stored like a plain ticket: its contents are
// configuration, not progress.
class TicketPack : public Ticket {
 public:
  TicketPack(std::string id, std::string name, std::string description, float quantity, std::vector<PackItem> items);

  // The contents, in the order given.
  const std::vector<PackItem>& Items() const { return m_items; }
  void SetItems(std::vector<PackItem> items) { m_items = std::move(items); }

 private:
  std::vector<PackItem> m_items;
};

}  // namespace Market
