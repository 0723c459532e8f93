/*
 * Runs argument lists through the command line parser and checks either the options that come out
 * or the refusal. An exit code that is set means the program should stop, so the options are
 * looked at only when it is absent. The first test covers how options combine, and the second
 * covers the text of the window size alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/CommandLine.h"

namespace {

// Puts a program name in front, because argument 0 is not an option. The list is taken by value,
// so the insertion leaves the caller's list alone.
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

  // Some entries hold a bad value. Others are fine alone but not in that company: fullscreen with
  // windowed, a time without a screenshot, a screenshot without a window.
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
    // Stops here when no exit code is set, since the next line dereferences it.
    ASSERT_TRUE(parsed.exitCode) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(*parsed.exitCode, 2);
    EXPECT_NE(parsed.output.find("skarvel:"), std::string::npos);
  }
}

TEST(DesktopOptions, WindowSizeIsOneToFiveDigitsEachSideOfAnX) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;  // none when refused
    // Tells which of two rules must reject the text; null when the size is accepted.
    const char* refusal;
  };
  const char* const kShape = "--size wants WxH";
  const char* const kRange = "--size must be from 160x120";
  // Digits are counted before the value is judged, leading zeros included. So 00800 passes with
  // five digits and means 800, 076800 fails on shape with six, and 16385 has a good shape but
  // fails on range.
  const Case cases[] = {
      {"800X600", std::make_pair(800, 600), nullptr},
      {"00800x00600", std::make_pair(800, 600), nullptr},
      {"160x120", std::make_pair(160, 120), nullptr},
      {"16384x16384", std::make_pair(16384, 16384), nullptr},
      {"1280x", std::nullopt, kShape},
      {"x768", std::nullopt, kShape},
      {"128000x768", std::nullopt, kShape},
      {"1280x076800", std::nullopt, kShape},
      {"+800x600", std::nullopt, kShape},
      {"800x-600", std::nullopt, kShape},
      {"800 x600", std::nullopt, kShape},
      {"800x600x2", std::nullopt, kShape},
      {"8e2x600", std::nullopt, kShape},
      {"159x600", std::nullopt, kRange},
      {"800x119", std::nullopt, kRange},
      {"16385x800", std::nullopt, kRange},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parse({"--size", c.text});
    if (c.size) {
      ASSERT_FALSE(parsed.exitCode) << c.text << ": " << parsed.output;
      // Compares the optionals themselves, so a size that was silently dropped fails as well.
      EXPECT_EQ(parsed.options.size, c.size) << c.text;
    } else {
      ASSERT_TRUE(parsed.exitCode) << c.text;
      EXPECT_NE(parsed.output.find(c.refusal), std::string::npos) << c.text << ": " << parsed.output;
    }
  }
}

}  // namespace
