#pragma once

#include <string>

namespace leaderboard_server {

class PgConnection;

// Brings the database's schema to the server's version: each numbered step not yet
// applied runs in a transaction of its own, in order, under an advisory lock, so that
// servers starting together on one database apply each step once. False, with `error`
// saying which step failed and why, when one cannot be applied.
bool migrate(PgConnection& connection, std::string* error);

// The number of the newest step the server knows.
int schemaVersion();

}  // namespace leaderboard_server
