/*
 * Builds the main menu, the mode choice and the day or night choice, each as a scene of its own.
 * The three builders follow one order: the long-lived objects are made if they are missing, then
 * come the screen's root, its camera with the shade, the component that runs the screen, and last
 * the texts and buttons in anchored groups. The mode and time screens get no pointers to their
 * buttons, so the object names are the link between a button and its meaning. The main menu also
 * hands over its quit dialog and the cover for a late connection.
 */
#include "content/screens/MainMenuScenes.h"

#include "content/LongLivedObjects.h"
#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Runtime.h"
#include "game/common/ButtonNames.h"
#include "game/launch/ConnectNow.h"
#include "game/screens/GuiMainMenu.h"
#include "game/screens/GuiModeSelection.h"
#include "game/screens/GuiTimeSelection.h"

namespace content {

namespace {
using engine::vec2;
using engine::vec4;
using namespace screens;

const vec2 kBigButton{5.2f, 1.1f};
const vec4 kMenuShadeColour{0.02f, 0.03f, 0.08f, 0.24f};
const vec2 kSmallButton{3.2f, 0.8f};

// The menus stand over the live scene the window draws behind them: their camera
// keeps what is already there, under a light shade that keeps the texts readable.
void menuCamera(engine::GameObject& root) {
  // No clear colour is passed, which is what keeps the scene already drawn; a colour here would
  // paint over it.
  addScreenCamera(kMenuFrame.halfHeight, std::nullopt);
  // Three times the reference view's width and 1.1 times its height, so a wider window still has
  // its sides shaded. The extra depth and the order of -3 keep it behind the panels and texts.
  panel(part(root, "Shade", {0, 0, kPanelDepth + 0.2f}), {6 * kMenuFrame.halfWidth, 2.2f * kMenuFrame.halfHeight},
        kMenuShadeColour, -3);
}

void backButton(engine::GameObject& root) {
  engine::GameObject& corner = anchoredGroup(root, "TopLeft", kMenuFrame, {-1, 1});
  // Offsets count from the corner to the button's centre: 1.6 - 1.2 leaves 0.4 at the left and 0.7
  // - 0.4 leaves 0.3 at the top.
  button(corner, ButtonNames::btn_back, "BACK", {1.6f, -0.7f}, {2.4f, 0.8f}, menuButton());
}

// A screen's name at its top.
void title(engine::GameObject& parent, const std::string& words) {
  label(parent, "Title", {0, 3.4f, kTextDepth}, 0.9f, words).bold = true;
}

}  // namespace

void buildMainMenuScene() {
  buildLongLivedWhenMissing();
  engine::GameObject& root = screenRoot("GuiMainMenu");
  menuCamera(root);
  auto& menu = root.addComponent<GuiMainMenu>();

  engine::GameObject& items = anchoredGroup(root, "Menu", kMenuFrame, vec2{0});
  title(items, "SKARVEL");
  label(items, "Subtitle", {0, 2.6f, kTextDepth}, 0.4f, "an endless highway full of traffic",
        engine::TextAnchor::MiddleCenter, kMenuDimTextColour);
  button(items, ButtonNames::btn_play, "PLAY", {0, 1.2f}, kBigButton, menuButton(kMenuAccentColour), 0.7f);
  button(items, ButtonNames::MainMenu::btn_options, "OPTIONS", {-1.75f, -0.1f}, kSmallButton, menuButton());
  // The longest caption of the four small buttons, hence a text size of its own.
  button(items, ButtonNames::MainMenu::btn_leaderboard, "LEADERBOARDS", {1.75f, -0.1f}, kSmallButton, menuButton(),
         0.42f);
  button(items, ButtonNames::MainMenu::btn_rate, "RATE", {-1.75f, -1.1f}, kSmallButton, menuButton());
  button(items, ButtonNames::MainMenu::btn_share, "SHARE", {1.75f, -1.1f}, kSmallButton, menuButton());
  label(items, "Hint", {0, -4.3f, kTextDepth}, 0.3f, "tap/click a button, or use the arrows and Enter",
        engine::TextAnchor::MiddleCenter, kMenuDimTextColour);

  // The quit question (Escape on a desktop), over everything else.
  engine::GameObject& quit = anchoredGroup(root, "QuitDialog", kMenuFrame, vec2{0});
  // Smaller z is nearer to the camera: the dialog stands before the menu at 0 and behind the
  // connection cover at -0.8.
  quit.transform().setLocalPosition({0, 0, -0.5f});
  panel(part(quit, "Panel", {0, 0, kPanelDepth}), {7, 3.4f}, kMenuDialogColour);
  label(quit, "Question", {0, 0.7f, kTextDepth}, 0.6f, "Quit Skarvel?").bold = true;
  button(quit, ButtonNames::MainMenu::btn_quit_yes, "QUIT", {-1.5f, -0.6f}, kSmallButton,
         menuButton(kMenuAccentColour));
  button(quit, ButtonNames::MainMenu::btn_quit_no, "STAY", {1.5f, -0.6f}, kSmallButton, menuButton());
  // Both names are the STAY button's, the answer that leaves the game running.
  takesFocus(quit, ButtonNames::MainMenu::btn_quit_no, ButtonNames::MainMenu::btn_quit_no);
  menu._quitDialog = &quit;

  // After a start without a connection, the late connection covers the menu.
  engine::GameObject& block = anchoredGroup(root, "ConnectingBlock", kMenuFrame, vec2{0});
  block.transform().setLocalPosition({0, 0, -0.8f});
  // One unit larger than the reference view on every side, so no edge of the menu shows around it.
  panel(part(block, "Panel", {0, 0, kPanelDepth}), {2 * kMenuFrame.halfWidth + 2, 2 * kMenuFrame.halfHeight + 2},
        {0.02f, 0.03f, 0.06f, 0.92f});
  label(block, "Text", {0, 0, kTextDepth}, 0.6f, "Connecting…");
  block.setActive(false);
  // Sits on the root and not on the block, which starts inactive. It gets the block and the menu's
  // items, the two things that take each other's place.
  auto& connect = root.addComponent<ConnectNow>();
  connect.block = &block;
  connect.menu = &items;
}

void buildModeSelectionScene() {
  buildLongLivedWhenMissing();
  engine::GameObject& root = screenRoot("GuiModeSelection");
  menuCamera(root);
  root.addComponent<GuiModeSelection>();
  backButton(root);
  engine::GameObject& items = anchoredGroup(root, "Modes", kMenuFrame, vec2{0});
  title(items, "CHOOSE A MODE");
  // The x values stand 5.2 apart, so buttons 4.6 wide leave gaps of 0.6; a fourth mode would need
  // a new layout.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    float x;
  } modes[] = {{ButtonNames::Mode::btn_oneway, "ONE WAY", "all traffic goes your way", -5.2f},
               {ButtonNames::Mode::btn_twoway, "TWO WAY", "oncoming lanes: more points", 0},
               {ButtonNames::Mode::btn_race, "RACE", "beat one rival to the finish", 5.2f}};
  for (const auto& mode : modes) {
    button(items, mode.name, mode.caption, {mode.x, 0.9f}, {4.6f, 2.2f}, menuButton(), 0.6f);
    // The suffix keeps the hint's name different from its button's, so a search by the button's
    // name cannot end at the text.
    label(items, std::string(mode.name) + "_hint", {mode.x, -0.6f, kTextDepth}, 0.3f, mode.hint,
          engine::TextAnchor::MiddleCenter, kMenuDimTextColour);
  }
}

void buildTimeSelectionScene() {
  buildLongLivedWhenMissing();
  engine::GameObject& root = screenRoot("GuiTimeSelection");
  menuCamera(root);
  root.addComponent<GuiTimeSelection>();
  backButton(root);
  engine::GameObject& items = anchoredGroup(root, "Times", kMenuFrame, vec2{0});
  title(items, "DAY OR NIGHT?");
  // Inner edges at -0.5 and 0.5: half the width of 5 taken from centres at -3 and 3.
  button(items, ButtonNames::Time::btn_day, "DAY", {-3, 0.9f}, {5, 2.4f}, menuButton({0.85f, 0.6f, 0.2f, 0.95f}), 0.8f);
  button(items, ButtonNames::Time::btn_night, "NIGHT", {3, 0.9f}, {5, 2.4f}, menuButton({0.15f, 0.2f, 0.45f, 0.95f}),
         0.8f);
}

}  // namespace content
