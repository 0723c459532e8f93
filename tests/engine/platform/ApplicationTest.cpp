/*
 * Checks how an Application chooses, tidies and creates its data directory, and which addresses it
 * agrees to open. Both tests work inside a temporary directory; the first also changes an
 * environment variable of the whole process and puts it back before it goes on.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "tests/support/TestRuntime.h"

using engine::Application;

TEST(Application, DataDirectoryFollowsXdgUnlessGivenAndIsCreatedOnUse) {
  testing_support::TempDir dir;
  const char* saved = ::getenv("XDG_DATA_HOME");
  // The text is copied at once, because the pointer from getenv may no longer hold after the
  // setenv calls below.
  const std::string previous = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(Application::defaultDataDirectory(), dir.path() + "/skarvel");
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as XDG says
  EXPECT_NE(Application::defaultDataDirectory(), "relative/path/skarvel");
  if (saved) ::setenv("XDG_DATA_HOME", previous.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");

  // The trailing slash is dropped from the reported path, and both missing levels are created.
  Application app(dir.path() + "/nested/data/", true, true);
  EXPECT_EQ(app.persistentDataPath(), dir.path() + "/nested/data");
  EXPECT_TRUE(engine::files::exists(dir.path() + "/nested/data"));
  EXPECT_EQ(app.internalFilesPath(), app.persistentDataPath());
}

TEST(Application, OfflineReadsUnreachableAndOnlyWebAddressesOpen) {
  testing_support::TempDir dir;
  Application app(dir.path(), true, true);
  EXPECT_EQ(app.internetReachability(), engine::Reachability::NotReachable);
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.dunmoreworks.skarvel", true},
      {"http://example.org/a b", true},
      {"mailto:support@example.org", true},
      {"file:///etc/passwd", false},
      {"; rm -rf ~", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app.openURL(c.url), c.opens) << c.url;
  // Refused addresses are not recorded: six were tried, three are listed.
  EXPECT_EQ(app.openedURLs().size(), 3u);
}
