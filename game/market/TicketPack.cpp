/*
 * Builds a pack as a ticket with the given quantity, then moves its contents in through SetItems.
 */
#include "game/market/TicketPack.h"

namespace Market {

TicketPack::TicketPack(std::string id, std::string name, std::string description, float quantity,
                       std::vector<PackItem> items)
    : Ticket(std::move(id), std::move(name), std::move(description), quantity) {
  SetItems(std::move(items));
}

}  // namespace Market
