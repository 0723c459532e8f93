/*
 * Tries one rule after another and returns the words for the first one broken, so a player sees a
 * single reason at a time.
 */
#include "services/PlayerName.h"

namespace services {

std::string PlayerName::problem(const std::string& name) {
  if (name.size() < kMinLength) return "A name needs at least " + std::to_string(kMinLength) + " characters";
  if (name.size() > kMaxLength) return "A name has at most " + std::to_string(kMaxLength) + " characters";
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e) return "A name can hold letters, digits, spaces and punctuation only";
  }
  // front() and back() need a non-empty name, which the length check has ensured.
  if (name.front() == ' ' || name.back() == ' ') return "A name cannot start or end with a space";
  if (name.find("  ") != std::string::npos) return "A name cannot hold two spaces in a row";
  return "";
}

}  // namespace services
