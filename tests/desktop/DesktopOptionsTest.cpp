#include <gtest/gtest.h>

#include <vector>

#include "app/cli/CommandLine.h"

namespace {

ParsedCommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "skarvel");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(DesktopOptions, WindowSizeFullscreenAndScreenshotAreReadOrRefused) {
  const ParsedCommandLine plain = parse({});
  EXPECT_FALSE(plain.exitCode);
  EXPECT_FALSE(plain.options.fullscreen);
  EXPECT_FALSE(plain.options.size);

  const ParsedCommandLine shot =
      parse({"--fullscreen", "--size", "1920x1080", "--screenshot", "out.png", "--at", "2.5"});
  ASSERT_FALSE(shot.exitCode) << shot.output;
  EXPECT_TRUE(shot.options.fullscreen);
  ASSERT_TRUE(shot.options.size);
  EXPECT_EQ(*shot.options.size, std::make_pair(1920, 1080));
  EXPECT_EQ(shot.options.screenshot, "out.png");
  EXPECT_DOUBLE_EQ(shot.options.screenshotAt, 2.5);

  const std::vector<std::vector<const char*>> refused = {
      {"--size", "1280"},
      {"--size", "12x12"},
      {"--size", "99999x800"},
      {"--size", "-5x100"},
      {"--fullscreen", "--windowed"},
      {"--at", "3"},
      {"--screenshot", "a.png", "--at", "-1"},
      {"--headless", "--screenshot", "a.png"},
  };
  for (const auto& args : refused) {
    const ParsedCommandLine parsed = parse(args);
    ASSERT_TRUE(parsed.exitCode) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(*parsed.exitCode, 2);
    EXPECT_NE(parsed.output.find("skarvel:"), std::string::npos);
  }
}

}  // namespace
