/*
 * Checks how lines of the form "action = key, key, pad:button" change a table of controls and what
 * is reported about faulty ones. applyBindingsFile edits the table it is given and returns its
 * reports as text, while lookups such as controlForKey read the table in force. A test therefore
 * has to pass its edited table to ControlBindings::use before looking keys up, or inspect the
 * table directly. The table in force outlives a single test, which is why the fixture resets it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "desktop/input/BindingsFile.h"
#include "desktop/input/ControlBindings.h"
#include "tests/support/TestRuntime.h"

namespace {

using desktop::ControlBindings;

// The table in force goes back to the defaults after each case.
struct Bindings : testing::Test {
  // A destructor also runs when an ASSERT has left the test body early, so a failed case does not
  // hand its keys to the next.
  ~Bindings() override { ControlBindings::use(ControlBindings::defaults()); }
};

TEST_F(Bindings, TheDefaultsAreTheReadmesTable) {
  const struct {
    SDL_Keycode key;
    std::string_view control;
  } keys[] = {{SDLK_LEFT, "left"},  {SDLK_a, "left"},        {SDLK_RIGHT, "right"},
              {SDLK_d, "right"},    {SDLK_UP, "accelerate"}, {SDLK_w, "accelerate"},
              {SDLK_DOWN, "brake"}, {SDLK_s, "brake"},       {SDLK_SPACE, "nitro"},
              {SDLK_h, "horn"},     {SDLK_c, "camera"},      {SDLK_p, "pause"},
              {SDLK_q, ""}};
  // A key with no control gives an empty string, as Q does here.
  for (const auto& k : keys) EXPECT_EQ(ControlBindings::controlForKey(k.key), k.control) << SDL_GetKeyName(k.key);
  EXPECT_EQ(ControlBindings::controlForButton(SDL_CONTROLLER_BUTTON_A), "nitro");
  EXPECT_EQ(ControlBindings::controlForButton(SDL_CONTROLLER_BUTTON_START), "pause");
  EXPECT_TRUE(ControlBindings::isBackKey(SDLK_ESCAPE));
  EXPECT_TRUE(ControlBindings::isBackButton(SDL_CONTROLLER_BUTTON_B));
  // One key can serve several actions, and controlForKey picks the run's control among them: Left
  // gives "left" out of these three. The vectors are compared in order, which is alphabetical
  // here.
  EXPECT_EQ(ControlBindings::actionsForKey(SDLK_w), (std::vector<std::string_view>{"accelerate", "focus_up"}));
  EXPECT_EQ(ControlBindings::actionsForKey(SDLK_LEFT),
            (std::vector<std::string_view>{"focus_left", "left", "page_left"}));
  EXPECT_EQ(ControlBindings::actionsForKey(SDLK_SPACE), (std::vector<std::string_view>{"nitro", "press"}));
  EXPECT_TRUE(ControlBindings::isPressKey(SDLK_RETURN));
  EXPECT_TRUE(ControlBindings::isPressButton(SDL_CONTROLLER_BUTTON_A));
}

TEST_F(Bindings, APlayersLineReplacesThatActionAndLeavesTheOthers) {
  desktop::BindingTable table = ControlBindings::defaults();
  // Covers the syntax in one go: a comment on a line of its own or after the values, key names
  // with a space in them, and controller buttons marked by "pad:".
  const auto reports = desktop::applyBindingsFile("bindings.txt",
                                                  "# my keys\n"
                                                  "accelerate = Left Shift, pad:rightshoulder   # gas\n"
                                                  "press = Keypad 5\n",
                                                  table);
  EXPECT_TRUE(reports.empty());
  ControlBindings::use(table);
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_LSHIFT), "accelerate");
  // A line replaces the action's whole list instead of adding to it, so Up, a default for
  // accelerate, is free afterwards.
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_UP), "");
  EXPECT_EQ(ControlBindings::controlForButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "accelerate");
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_DOWN), "brake");
  EXPECT_TRUE(ControlBindings::isPressKey(SDLK_KP_5));
  // Return was the default for press and goes the same way.
  EXPECT_FALSE(ControlBindings::isPressKey(SDLK_RETURN));
}

TEST_F(Bindings, EveryFaultNamesTheFileTheLineAndWhatWasExpectedAndTheRestApplies) {
  desktop::BindingTable table = ControlBindings::defaults();
  const auto reports = desktop::applyBindingsFile("bindings.txt",
                                                  "acelerate = W\n"        // 1: unknown action
                                                  "horn = Uup, J\n"        // 2: one unknown key, J kept
                                                  "camera V\n"             // 3: no "="
                                                  "nitro = pad:z, Nope\n"  // 4: nothing usable
                                                  "brake = X\n",           // 5: fine
                                                  table);
  ASSERT_EQ(reports.size(), 6u);
  EXPECT_NE(reports[0].find("bindings.txt:1: unknown action 'acelerate'; expected one of: "), std::string::npos);
  EXPECT_NE(reports[0].find("accelerate"), std::string::npos);
  EXPECT_NE(reports[1].find("bindings.txt:2: unknown key 'Uup'; expected a key name"), std::string::npos);
  EXPECT_NE(reports[2].find("bindings.txt:3: expected 'action = key, key, pad:button'"), std::string::npos);
  EXPECT_NE(reports[3].find("bindings.txt:4: unknown controller button 'pad:z'"), std::string::npos);
  EXPECT_NE(reports[4].find("bindings.txt:4: unknown key 'Nope'"), std::string::npos);
  EXPECT_NE(reports[5].find("bindings.txt:4: no usable key or button for 'nitro'; keeping its defaults"),
            std::string::npos);
  ControlBindings::use(table);
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_j), "horn");
  // One usable key is enough for the line to replace the defaults, so H is lost although "Uup" was
  // refused.
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_h), "");
  // With no usable entry the action keeps its defaults, so a mistyped line does not leave nitro
  // without a key.
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_SPACE), "nitro");
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_x), "brake");
  EXPECT_EQ(ControlBindings::controlForKey(SDLK_c), "camera");
}

TEST_F(Bindings, TheFileInTheDataDirectoryIsReadWhenThereIsOne) {
  testing_support::TempDir dir;
  // A file that does not exist yields the table passed in, unchanged.
  EXPECT_EQ(desktop::bindingsFromFile(dir.file("bindings.txt"), ControlBindings::defaults()),
            ControlBindings::defaults());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(dir.file("bindings.txt")) << "horn = K\n";
  const desktop::BindingTable read = desktop::bindingsFromFile(dir.file("bindings.txt"), ControlBindings::defaults());
  EXPECT_EQ(read.at("horn").keys, std::vector<SDL_Keycode>{SDLK_k});
  EXPECT_EQ(read.at("nitro"), ControlBindings::defaults().at("nitro"));
}

TEST_F(Bindings, AByteOrderMarkIsSkippedAndControlBytesAreEscapedInTheReports) {
  desktop::BindingTable table = ControlBindings::defaults();
  // EF BB BF is the UTF-8 byte order mark; left in place, it would become part of the first
  // action's name. In the literal, the escape ends at the h because that is no hex digit, so an
  // action starting with a to f would need the string split there.
  const auto reports = desktop::applyBindingsFile("bindings.txt",
                                                  "\xEF\xBB\xBFhorn = K\n"
                                                  "camera = \x1b[31mRed\n",
                                                  table);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(table.at("horn").keys, std::vector<SDL_Keycode>{SDLK_k}) << "the first line is read with its mark";
  // The report has to hold a backslash and the letters x1b, four visible characters, in place of
  // the escape byte itself.
  EXPECT_NE(reports[0].find("bindings.txt:2: unknown key '\\x1b[31mRed'"), std::string::npos) << reports[0];
  for (const std::string& report : reports) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and count
    // as a control byte.
    EXPECT_TRUE(std::none_of(report.begin(), report.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        << report;
  }
}

TEST_F(Bindings, OneKeyForTwoActionsOfOneScreenIsReportedAndTheLaterLineGoesWithoutIt) {
  struct Case {
    const char* file;
    const char* report;  // empty: no conflict
    const char* action;  // the action that lost the key
    SDL_Keycode key;
  };
  // A clash can be with an earlier line, as for J, or with a default the file does not mention, as
  // for Escape under back and P under pause. In each of these the action on the file's line loses
  // the key.
  const Case cases[] = {
      {"press = Return, Escape\n", "bindings.txt:1: 'Escape' is bound to both 'back' and 'press'", "press",
       SDLK_ESCAPE},
      {"horn = J\nnitro = J, N\n", "bindings.txt:2: 'J' is bound to both 'horn' and 'nitro'", "nitro", SDLK_j},
      {"focus_up = P, I\n", "bindings.txt:1: 'P' is bound to both 'pause' and 'focus_up'", "focus_up", SDLK_p},
      {"horn = Return\n", "", "", 0},  // the run and the screens of buttons apart
      {"page_left = A\n", "", "", 0},  // paging before the focus, by design
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    desktop::BindingTable table = ControlBindings::defaults();
    const auto reports = desktop::applyBindingsFile("bindings.txt", c.file, table);
    // Cases without a conflict end here, so their empty action and zero key are not looked up.
    if (!*c.report) {
      EXPECT_TRUE(reports.empty());
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
    const auto& keys = table.at(c.action).keys;
    EXPECT_EQ(std::find(keys.begin(), keys.end(), c.key), keys.end());
    EXPECT_FALSE(keys.empty()) << "the rest of its line applies";
  }
}

}  // namespace
