#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PrintableText.h"

namespace {

TEST(PrintableText, ControlBytesAndBrokenUtf8AreEscapedAndTheRestKept) {
  const std::pair<std::string, std::string> cases[] = {
      {"SceneInGame", "SceneInGame"},
      {"a\nb\x1b[2J", "a\\x0ab\\x1b[2J"},
      {"back\\slash", "back\\\\slash"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stays as it is
      {"\xff\xc3", "\\xff\\xc3"},                                // a byte of no sequence, one cut short
      {std::string("nul\0", 4), "nul\\x00"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(engine::printableText(text), shown);
  EXPECT_EQ(engine::printableText(std::string(200, 'x'), 10), std::string(10, 'x') + "...");
}

}  // namespace
