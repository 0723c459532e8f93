#pragma once

#include <string>
#include <string_view>

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"),
// so that outside text cannot change what an address asks for.
std::string UrlEncode(std::string_view text);
