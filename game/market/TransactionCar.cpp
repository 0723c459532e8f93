/*
 * Sets up a single-unit, buy-once purchase, copying the car's price at construction; later price
 * changes on the ticket don't reach it.
 */
#include "game/market/TransactionCar.h"

#include "game/market/TicketCar.h"

namespace Market {

TransactionCar::TransactionCar(TicketCar* ticket, Currency* currency)
    : TransactionVirtual(ticket ? static_cast<float>(ticket->getPrice()) : 0.0f, 1.0f, ticket, currency, true) {}

}  // namespace Market
