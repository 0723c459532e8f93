#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/Program.h"
#include "app/hosts/WindowSession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "game/common/FocusDialog.h"
#include "game/common/GuiTouch.h"
#include "services/interfaces/IOnlineBoards.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/TestWindow.h"

namespace {

// Keeps the name question open until it is put off. Choosing a name only records it: neither the
// callback nor the asking flag is touched, so the screen is still up when the first click comes.
class AskingBoards : public services::IOnlineBoards {
 public:
  bool needsName() const override { return true; }
  void chooseName(const std::string& name, std::function<void(const std::string&)>) override { chosen.push_back(name); }
  bool askingForName() const override { return asking; }
  void putOffName() override { asking = false; }
  void refresh() override {}
  std::vector<Standing> standings() const override { return {}; }
  bool reachable() const override { return true; }
  int waitingSubmissions() const override { return 0; }

  bool asking = true;
  std::vector<std::string> chosen;
};

SDL_Event key(Uint32 window, SDL_Keycode code) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = window;
  event.key.keysym.sym = code;
  return event;
}

// A click on the main menu's OPTIONS, with a frame to follow.
void clickOptions(engine::Runtime& runtime, WindowSession& session) {
  const engine::GameObject* options = runtime.world().find("btn_options");
  const engine::Camera* camera = GuiTouch::guiCamera();
  // A failed assertion returns from this helper only; the caller carries on with its frames.
  ASSERT_TRUE(options && camera);
  const engine::vec3 at = camera->worldToScreenPoint(options->transform().position());
  const Uint32 id = SDL_GetWindowID(session.window().handle());
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event click{};
    click.type = type;
    click.button.windowID = id;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    click.button.x = static_cast<int>(at.x);
    // The camera measures height from the bottom and SDL from the top, so the height is turned
    // over within the 768 pixels of the window: 100 from the bottom becomes 668.
    click.button.y = static_cast<int>(768 - at.y);
    testing_support::pushEvent(click);
  }
}

struct Seen {
  std::string sceneWhileAsked, sceneAfter;
  bool dialogAfterEscape = false;
};

int askTheName(engine::Runtime& runtime, AskingBoards& boards, Seen& seen) {
  LaunchOptions window;
  window.size = std::pair{1280, 768};
  int code = 0;
  const std::unique_ptr<WindowSession> session =
      testing_support::openTestWindow(runtime, window, 10, &code, nullptr, &boards);
  if (!session) return code;
  const Uint32 id = SDL_GetWindowID(session->window().handle());
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  typed.text.windowID = id;
  std::strcpy(typed.text.text, "Zed");
  testing_support::pushEvent(typed);
  // Queued behind the text, so that "Zed" is already in the field when Enter sends it.
  testing_support::pushEvent(key(id, SDLK_RETURN));
  session->frame();
  clickOptions(runtime, *session);
  // Gives a scene change the time to happen, so that finding the main menu still active means the
  // click did not get through.
  for (int frame = 0; frame < 3; ++frame) session->frame();
  seen.sceneWhileAsked = runtime.world().activeSceneName();

  testing_support::pushEvent(key(id, SDLK_ESCAPE));
  for (int frame = 0; frame < 3; ++frame) session->frame();
  // A dialog here would mean that Escape reached the menu as well as the name screen.
  seen.dialogAfterEscape = FocusDialog::shown() != nullptr;
  clickOptions(runtime, *session);
  for (int frame = 0; frame < 3; ++frame) session->frame();
  seen.sceneAfter = runtime.world().activeSceneName();
  return session->finish();
}

TEST(NameScreenWindow, WhileTheNameIsAskedTypingReachesItAndClicksAndKeysNeverReachTheGame) {
  const testing_support::OwnDisplay display;
  if (!display.up()) GTEST_SKIP() << "no Xvfb to open the window on";
  testing_support::TempDir dir;
  LaunchOptions options;
  options.scene = "SceneMainMenu";
  options.offline = true;
  options.dataDir = dir.file("data");
  ASSERT_TRUE(engine::files::makeDirectories(options.dataDir));
  AskingBoards boards;
  Seen seen;
  // The boards and the results live outside the callback, so they can still be read once the
  // program has finished.
  ASSERT_EQ(runProgram(options, [&](engine::Runtime& r, InputRecorder*) { return askTheName(r, boards, seen); }), 0);
  EXPECT_EQ(boards.chosen, std::vector<std::string>{"Zed"}) << "typed, then sent with Enter";
  EXPECT_EQ(seen.sceneWhileAsked, "SceneMainMenu") << "the click went to the name screen";
  EXPECT_FALSE(boards.asking) << "Escape puts the name off";
  EXPECT_FALSE(seen.dialogAfterEscape) << "the main menu never heard Escape";
  EXPECT_EQ(seen.sceneAfter, "SceneOptions") << "the screen gone, clicks are the game's again";
}

}  // namespace
