/*
 * Plays the program in a window through a virtual SDL game controller, from the main menu through
 * buying a car and one short run back to the menu, then replays the recording without a window and
 * compares the two summaries. walk() lists the steps, each with a condition to wait for and an
 * input to give, and padWalk() works through them one frame at a time, noting each finished one.
 * The test first lays out what the steps rely on: a shortened run and enough coins for the car.
 * The same shortened data must still be in place for the replay.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/hosts/WindowSession.h"
#include "content/data/DataFile.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "game/run/Game.h"
#include "game/screens/ScreenFocus.h"
#include "game/world/WorldLookup.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/TestWindow.h"

namespace {

// The top of an SDL axis. Its negative, used to steer left, is one short of the lowest value,
// -32768.
constexpr Sint16 kFull = 32767;

// One thing the player does on the pad once the screen is ready for it: a button
// pressed, or a stick or trigger pushed, for some frames.
struct Step {
  const char* what;
  // Asked after each frame while no input is held and no rest is running; the input is given the
  // first time it says yes.
  std::function<bool(engine::Runtime&)> ready;
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
  SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
  Sint16 value = 0;
  // Must be at least 1. The input is let go when this count falls to 0, so a step that started at
  // 0 would never be released or counted as done.
  int frames = 2;
};

// Gives an empty name when nothing has the focus, so a step that names a button waits until the
// focus is there.
std::string focused(engine::Runtime& runtime) {
  const FocusButton* button = runtime.slot<ScreenFocus>().chain().focused();
  return button ? button->name : "";
}
// The lambda copies the pointers and not the text, so the names must outlive the step; walk()
// passes literals.
auto on(const char* scene, const char* button) {
  return [=](engine::Runtime& r) { return r.world().activeSceneName() == scene && focused(r) == button; };
}
// An empty button name accepts any focus, as while driving. The game is looked up at each call and
// a null one counts as not ready, so a step can wait through the scene change that creates it.
auto inState(eGameState state, const char* button = "") {
  return [=](engine::Runtime& r) {
    const Game* game = world_lookup::findGame();
    return game && game->getGameState() == state && (!*button || focused(r) == button);
  };
}

Step press(const char* what, std::function<bool(engine::Runtime&)> ready, SDL_GameControllerButton button,
           int frames = 2) {
  return {what, std::move(ready), button, SDL_CONTROLLER_AXIS_INVALID, 0, frames};
}
Step push(const char* what, std::function<bool(engine::Runtime&)> ready, SDL_GameControllerAxis axis, Sint16 value,
          int frames) {
  return {what, std::move(ready), SDL_CONTROLLER_BUTTON_INVALID, axis, value, frames};
}

// From the main menu to a bought car, a run and back, on the pad alone.
std::vector<Step> walk() {
  using B = SDL_GameControllerButton;
  // Each condition is the state the steps before it lead to. The confirmation opens with the focus
  // on NO, for instance, so a press to the left must come before the yes. After "resume" nothing
  // is pressed until the revive screen comes up.
  return {
      press("play", on("SceneMainMenu", "btn_play"), B::SDL_CONTROLLER_BUTTON_A),
      press("page to a car not owned", on("SceneCarSelection", "btn_play"), B::SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
      press("buy it", on("SceneCarSelection", "btn_buy"), B::SDL_CONTROLLER_BUTTON_A),
      press("to YES", on("SceneCarSelection", "btn_confirm_no"), B::SDL_CONTROLLER_BUTTON_DPAD_LEFT),
      press("yes", on("SceneCarSelection", "btn_confirm_yes"), B::SDL_CONTROLLER_BUTTON_A),
      press("play the car bought", on("SceneCarSelection", "btn_play"), B::SDL_CONTROLLER_BUTTON_A),
      press("one way", on("SceneModeSelection", "btn_oneway"), B::SDL_CONTROLLER_BUTTON_A),
      press("day", on("SceneTimeSelection", "btn_day"), B::SDL_CONTROLLER_BUTTON_A),
      press("the first run's scheme", on("SceneInputSelection", "btn_play"), B::SDL_CONTROLLER_BUTTON_A),
      push("steer", inState(eGameState::play), SDL_CONTROLLER_AXIS_LEFTX, -kFull, 20),
      push("accelerate", inState(eGameState::play), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull, 60),
      press("nitro", inState(eGameState::play), B::SDL_CONTROLLER_BUTTON_A, 20),
      press("pause", inState(eGameState::play), B::SDL_CONTROLLER_BUTTON_START),
      press("resume", inState(eGameState::pause, "btn_resume"), B::SDL_CONTROLLER_BUTTON_START),
      press("decline the revive", inState(eGameState::revive, "btn_skip"), B::SDL_CONTROLLER_BUTTON_B),
      press("to the menu button", inState(eGameState::end, "btn_restart"), B::SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
      press("main menu", inState(eGameState::end, "btn_mainmenu"), B::SDL_CONTROLLER_BUTTON_A),
      press("back to the main menu", on("SceneCarSelection", "btn_play"), B::SDL_CONTROLLER_BUTTON_B),
  };
}

// The window with a virtual game controller plugged in, walked through `walk()`; the
// steps done land in `done`.
int padWalk(engine::Runtime& runtime, InputRecorder* recorder, std::vector<std::string>& done) {
  LaunchOptions window;
  window.size = std::pair{1280, 768};
  int code = 0;
  const std::unique_ptr<WindowSession> session = testing_support::openTestWindow(runtime, window, 1, &code, recorder);
  if (!session) return code;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Skarvel test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  // EXPECT and not ASSERT, which needs a function returning void. If the pad fails, the null `pad`
  // skips the loop and the session is still finished.
  EXPECT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
  EXPECT_TRUE(pad) << SDL_GetError();
  const std::vector<Step> steps = walk();
  std::size_t next = 0;
  int held = 0, rest = 0;
  // At most 5400 frames, 90 seconds at 60 a second, so a step whose condition never comes ends the
  // walk instead of hanging it.
  for (int frame = 0; frame < 60 * 90 && next < steps.size() && pad && !session->over(); ++frame) {
    session->frame();
    const Step& step = steps[next];
    // A frame does one of three things: rest, start a step, or count its hold down. `ready` is not
    // asked during a hold, so a press that has already changed the screen is still released and
    // counted. With 2 frames, an input set after frame 100 is down for frames 101 and 102 and let
    // go after the latter.
    if (rest > 0) {
      --rest;
    } else if (held == 0 && step.ready(runtime)) {
      if (step.button != SDL_CONTROLLER_BUTTON_INVALID) SDL_JoystickSetVirtualButton(pad, step.button, 1);
      if (step.axis != SDL_CONTROLLER_AXIS_INVALID) SDL_JoystickSetVirtualAxis(pad, step.axis, step.value);
      held = step.frames;
    } else if (held > 0 && --held == 0) {
      if (step.button != SDL_CONTROLLER_BUTTON_INVALID) SDL_JoystickSetVirtualButton(pad, step.button, 0);
      if (step.axis != SDL_CONTROLLER_AXIS_INVALID) SDL_JoystickSetVirtualAxis(pad, step.axis, 0);
      done.push_back(step.what);
      ++next;
      rest = 10;  // the screen answers before the next look
    }
  }
  for (int frame = 0; frame < 30; ++frame) session->frame();  // the last answer lands
  if (pad) SDL_JoystickClose(pad);
  if (device >= 0) SDL_JoystickDetachVirtual(device);
  return session->finish();
}

// The game's data with a short run: its timer runs out soon after the start.
class ShortRunData {
 public:
  // Copies the shipped data and changes only the copy. The default directory is a static setting
  // that every later run in this process reads, so this object has to live as long as the runs
  // that need the short timer.
  ShortRunData() {
    const std::string shipped = content::DataFile::defaultDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      std::filesystem::copy(entry.path(), dir_.file(entry.path().filename().string()));
    // Read to the end and closed within this statement, before the write below truncates the same
    // file.
    nlohmann::json game = nlohmann::json::parse(std::ifstream(dir_.file("game.json")));
    game["InitialTime"] = 8;
    std::ofstream(dir_.file("game.json")) << game.dump(2);
    content::DataFile::setDefaultDirectory(dir_.path());
    shipped_ = shipped;
  }
  // The body runs before dir_ is destroyed, so the default directory is put back while the copy
  // still exists.
  ~ShortRunData() { content::DataFile::setDefaultDirectory(shipped_); }

 private:
  testing_support::TempDir dir_;
  std::string shipped_;
};

TEST(PadWalk, ThePadAloneBuysACarPlaysARunDeclinesTheReviveAndComesBackAndTheRecordingReplays) {
  const testing_support::OwnDisplay display;
  if (!display.up()) GTEST_SKIP() << "no Xvfb to run the pad walk on";
  // The pad is heard whatever has the focus of the screen.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Stays alive to the end of the test: a replay with another InitialTime would not follow the
  // recorded run.
  ShortRunData shortRun;
  testing_support::TempDir dir;
  LaunchOptions options;
  options.scene = "SceneMainMenu";
  options.offline = true;
  options.dataDir = dir.file("data");
  options.record = dir.file("pad.replay");
  options.summary = dir.file("window.json");
  ASSERT_TRUE(engine::files::makeDirectories(options.dataDir));
  ASSERT_TRUE(engine::files::writeAtomically(engine::files::join(options.dataDir, "progress.json"),
                                             R"({"Key": "skarvel-progress-1", "Reward Date": "12/23/2026 18:00:00",)"
                                             R"( "Currencies": {"coin": {"Stock": "20000"}}, "Tickets": {}})"));
  std::vector<std::string> done;
  ASSERT_EQ(runProgram(options, [&](engine::Runtime& r, InputRecorder* rec) { return padWalk(r, rec, done); }), 0);
  const std::vector<Step> steps = walk();
  // When the walk stops early, the number of finished steps is also the index of the one it was
  // waiting for or holding.
  ASSERT_EQ(done.size(), steps.size()) << "stuck before: "
                                       << (done.size() < steps.size() ? steps[done.size()].what : "");

  const nlohmann::json window = nlohmann::json::parse(engine::files::readWhole(options.summary).value());
  EXPECT_EQ(window["activeScene"], "SceneMainMenu");
  EXPECT_EQ(window["ownedCars"].size(), 2u) << "the car bought with the confirmation";
  // The bound is 16000, which is below the starting 20000, so it cannot be met unless the car was
  // paid for.
  EXPECT_LT(window["coins"].get<double>(), 20000 - 5000 + 1000) << "the car paid, then a short run's coins";

  LaunchOptions replay;
  replay.headless = true;
  replay.replay = options.record;
  replay.summary = dir.file("replayed.json");
  ASSERT_EQ(runProgram(replay), 0);
  // Two optionals without a value would be equal too, but value() above would already have thrown
  // had the window's summary been unreadable.
  EXPECT_EQ(engine::files::readWhole(replay.summary), engine::files::readWhole(options.summary));
}

}  // namespace
