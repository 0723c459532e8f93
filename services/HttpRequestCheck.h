#pragma once

#include <cstddef>
#include <string>

#include "services/interfaces/IHttpClient.h"

namespace services {

// Why `request` cannot be sent as it stands, or "" when it can: only http and https
// addresses, a method of upper-case letters, header names and values without line
// breaks (they would start lines of their own), a body of at most `maxBodyBytes`.
std::string unsendable(const IHttpClient::Request& request, std::size_t maxBodyBytes);

}  // namespace services
