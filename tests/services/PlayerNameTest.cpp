/*
 * Checks PlayerName::problem through the string it returns: nothing for an accepted name,
 * otherwise a sentence compared by its opening words alone, so its ending can change without
 * touching these cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/PlayerName.h"

namespace {

TEST(PlayerNameTest, AcceptsPrintableNamesOfTheAllowedLength) {
  for (const std::string name : {"Jo", "Ana-Maria_93", "K. Lind", "sixteen chars ok", "!~"}) {
    EXPECT_EQ(services::PlayerName::problem(name), "") << name;
  }
}

TEST(PlayerNameTest, RefusesWithAReasonThePlayerCanRead) {
  const struct {
    // A std::string, since one case has a NUL inside: built with its length, it keeps all 5 bytes.
    std::string name;
    std::string problemStart;
  } cases[] = {
      {"", "A name needs at least"},
      {"J", "A name needs at least"},
      {"seventeen chars !", "A name has at most"},
      {std::string("tab\there"), "A name can hold"},
      {std::string("nul\0x", 5), "A name can hold"},
      {"caf\xc3\xa9", "A name can hold"},
      {" lead", "A name cannot start or end"},
      {"trail ", "A name cannot start or end"},
      {"two  gaps", "A name cannot hold two spaces"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(services::PlayerName::problem(c.name).rfind(c.problemStart, 0), 0u) << c.name;
  }
}

}  // namespace
