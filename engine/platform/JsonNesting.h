#pragma once

#include <string_view>

namespace engine {

// How deeply the objects and arrays of a JSON text nest, counted without parsing it.
// Readers of outside files check it first: copying, comparing or writing a value is
// recursive, and a value nested a million levels deep would overflow the stack.
int jsonNestingDepth(std::string_view text);

}  // namespace engine
