#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` fit to quote in one line of a message: control bytes and bytes that are not
// UTF-8 written as \xNN (a backslash as \\), so that a hostile file cannot break the
// log's lines or the terminal; at most `longest` bytes of it, then "...".
std::string printableText(std::string_view text, std::size_t longest = 160);

}  // namespace engine
