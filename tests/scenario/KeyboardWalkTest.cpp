#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestRuntime.h"

namespace {

using Outcome = testing_support::ProgramOutcome;

// 20,000 coins and the first car of the garage.
const char* kRichProgress = R"({"Key": "skarvel-progress-1", "Reward Date": "12/23/2026 18:00:00",)"
                            R"( "Currencies": {"coin": {"Stock": "20000"}}, "Tickets": {}})";

// A headless program started on `scene`, walked by keys alone.
Outcome walk(const std::string& scene, const std::string& script, const char* progress = kRichProgress) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("progress.json")) << progress;
  LaunchOptions options;
  options.scene = scene;
  options.offline = true;
  return testing_support::runHeadlessProgram(dir, options, script);
}

TEST(KeyboardWalk, TheGaragesUpgradeIsBoughtByKeysThroughItsConfirmation) {
  // From PLAY down to the brakes' "+" and up the upgrades to the engine's, where Left
  // pages no car; the question opens on NO, Left goes to YES.
  const Outcome out = walk("SceneCarSelection",
                           "0 await control btn_buyupgradeEngine 5\n"
                           "+0.2 key focus_down\n"
                           "+0.1 key focus_up\n"
                           "+0.1 key focus_up\n"
                           "+0.1 key page_left\n"
                           "+0.1 key page_right\n"
                           "+0.1 key press\n"
                           "+0.1 await control btn_confirm_yes 2\n"
                           "+0.2 key press\n"  // NO: nothing bought, the question gone
                           "+0.3 key press\n"  // the focus is back on the "+": asked again
                           "+0.1 await control btn_confirm_yes 2\n"
                           "+0.2 key focus_left\n"
                           "+0.1 key press\n"
                           "+0.5 quit\n");
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.summary["missedControls"], 0);
  EXPECT_EQ(out.summary["activeScene"], "SceneCarSelection");
  EXPECT_EQ(out.summary["upgrades"]["13"]["engine"], 1);
  EXPECT_LT(out.summary["coins"].get<double>(), 20000);
}

TEST(KeyboardWalk, PagingKeepsTheFocusInItsPlaceAndTheCarThereIsBoughtByKeys) {
  // Right pages to the second car, which is not owned: BUY stands where PLAY was.
  const Outcome out = walk("SceneCarSelection",
                           "0 await control btn_play 5\n"
                           "+0.2 key page_right\n"
                           "+0.1 await control btn_buy 2\n"
                           "+0.2 key press\n"
                           "+0.1 await control btn_confirm_yes 2\n"
                           "+0.2 key focus_left\n"
                           "+0.1 key press\n"
                           "+0.5 quit\n");
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.summary["missedControls"], 0);
  EXPECT_EQ(out.summary["activeScene"], "SceneCarSelection");
  EXPECT_EQ(out.summary["ownedCars"].size(), 2u);
}

TEST(KeyboardWalk, TheBackKeyOnAConfirmationAnswersNoAndStaysInTheGarage) {
  const Outcome out = walk("SceneCarSelection",
                           "0 await control btn_play 5\n"
                           "+0.2 key page_right\n"
                           "+0.1 await control btn_buy 2\n"
                           "+0.2 key press\n"
                           "+0.1 await control btn_confirm_no 2\n"
                           "+0.2 key back\n"
                           "+0.5 quit\n");
  EXPECT_EQ(out.summary["activeScene"], "SceneCarSelection");
  EXPECT_EQ(out.summary["ownedCars"].size(), 1u);
  EXPECT_EQ(out.summary["coins"], 20000);
}

TEST(KeyboardWalk, TheMainMenuQuitsByKeys) {
  // Escape asks, the question opens on STAY, Left goes to QUIT.
  const Outcome stay = walk("SceneMainMenu",
                            "0 await control btn_play 5\n"
                            "+0.2 key back\n"
                            "+0.1 await control btn_quit_no 2\n"
                            "+0.2 key press\n"
                            "+0.5 quit\n");
  EXPECT_EQ(stay.summary["activeScene"], "SceneMainMenu") << "STAY opened nothing under it";
  const Outcome quit = walk("SceneMainMenu",
                            "0 await control btn_play 5\n"
                            "+0.2 key back\n"
                            "+0.1 await control btn_quit_yes 2\n"
                            "+0.2 key focus_left\n"
                            "+0.1 key press\n"
                            "+30 quit\n");
  EXPECT_EQ(quit.code, 0);
  EXPECT_EQ(quit.summary["activeScene"], "SceneMainMenu");
  EXPECT_LT(quit.summary["seconds"].get<double>(), 20) << "the game quit before the script's end";
}

TEST(KeyboardWalk, TheBackKeyDuringTheResumeCountdownPausesAgain) {
  const Outcome out = walk("SceneInGame",
                           "3 key pause\n"  // the P key: pauses the run
                           "+0.1 await control btn_resume 2\n"
                           "+0.2 key press\n"  // RESUME, focused first: the countdown
                           "+0.5 key back\n"
                           "+0.5 quit\n");
  EXPECT_EQ(out.summary["missedControls"], 0);
  EXPECT_EQ(out.summary["state"], "pause");
}

}  // namespace
