#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "services/DesktopShareSheet.h"
#include "tests/support/TestRuntime.h"

namespace {

struct Case {
  std::string subject, message, url, address;
};

// The subject and the body are each one component of the mailto address: every byte
// but the unreserved ones is percent-encoded (UTF-8 byte by byte), so nothing in them
// can start a header of its own or end the address.
TEST(DesktopShareSheetTest, PercentEncodesTheSubjectAndTheBodyOfTheMail) {
  const Case cases[] = {
      {"Skarvel", "plain", "", "mailto:?subject=Skarvel&body=plain"},
      {"a b&c=d", "x?y#z", "https://skarvel.example/?a=1&b=2",
       "mailto:?subject=a%20b%26c%3Dd&body=x%3Fy%23z%0Ahttps%3A%2F%2Fskarvel.example%2F%3Fa%3D1%26b%3D2"},
      {"-._~", "100% Ñ", "", "mailto:?subject=-._~&body=100%25%20%C3%91"},
      {"", "line\r\nBcc: x@y", "", "mailto:?subject=&body=line%0D%0ABcc%3A%20x%40y"},
  };
  for (const Case& c : cases) {
    testing_support::TestRuntime t;
    std::string outcome;
    services::DesktopShareSheet().share(c.subject, c.message, c.url,
                                        [&](const services::IShareSheet::Result& result) { outcome = result.name; });
    t.frames(1);
    EXPECT_EQ(t.runtime().application().openedURLs(), std::vector<std::string>{c.address}) << c.message;
    EXPECT_EQ(outcome, "Completed");
  }
}

}  // namespace
