#include "content/screens/MainMenuScenes.h"

#include "content/LongLivedObjects.h"
#include "content/screens/MenuParts.h"
#include "engine/core/Runtime.h"
#include "game/launch/ConnectNow.h"
#include "game/screens/GuiMainMenu.h"
#include "game/screens/GuiModeSelection.h"
#include "game/screens/GuiTimeSelection.h"

namespace content {

namespace {
using engine::vec2;
using engine::vec4;
using namespace menus;

const vec2 kBigButton{5.2f, 1.1f};
const vec2 kSmallButton{3.2f, 0.8f};

// The road that runs through every menu's background.
void backdrop(engine::GameObject& root) {
  engine::GameObject& road = layout(root, "Backdrop", vec2{0});
  panel(road, "Road", {0, -1.5f}, {2 * kHalfWidth + 2, 2.4f}, {0.12f, 0.13f, 0.16f, 1}, -2);
  for (int dash = -4; dash <= 4; ++dash) {
    panel(road, "Dash", {dash * 2.2f, -1.5f}, {1.1f, 0.12f}, {0.95f, 0.8f, 0.3f, 0.8f}, -1);
  }
}

void backButton(engine::GameObject& root) {
  engine::GameObject& corner = layout(root, "TopLeft", {-1, 1});
  button(corner, "btn_back", "BACK", {1.6f, -0.7f}, {2.4f, 0.8f});
}

}  // namespace

void buildMainMenuScene() {
  buildLongLivedWhenMissing();
  guiCamera(true);
  engine::GameObject& root = screenRoot("GuiMainMenu");
  auto& menu = root.addComponent<GuiMainMenu>();
  backdrop(root);

  engine::GameObject& items = layout(root, "Menu", vec2{0});
  title(items, "SKARVEL", {0, 3.4f});
  label(items, "Subtitle", "an endless highway full of traffic", {0, 2.6f}, 0.4f, kDimTextColour);
  button(items, "btn_play", "PLAY", {0, 1.2f}, kBigButton, kAccentColour, 0.7f);
  button(items, "btn_options", "OPTIONS", {-1.75f, -0.1f}, kSmallButton);
  button(items, "btn_leaderboard", "LEADERBOARDS", {1.75f, -0.1f}, kSmallButton, kButtonColour, 0.42f);
  button(items, "btn_rate", "RATE", {-1.75f, -1.1f}, kSmallButton);
  button(items, "btn_share", "SHARE", {1.75f, -1.1f}, kSmallButton);
  label(items, "Hint", "tap/click a button, or use the arrows and Enter", {0, -4.3f}, 0.3f, kDimTextColour);

  // The quit question (Escape on a desktop), over everything else.
  engine::GameObject& quit = layout(root, "QuitDialog", vec2{0});
  quit.transform().setLocalPosition({0, 0, -0.5f});
  panel(quit, "Panel", vec2{0}, {7, 3.4f}, {0.02f, 0.03f, 0.06f, 0.96f});
  label(quit, "Question", "Quit Skarvel?", {0, 0.7f}, 0.6f).bold = true;
  button(quit, "btn_quit_yes", "QUIT", {-1.5f, -0.6f}, kSmallButton, kAccentColour);
  button(quit, "btn_quit_no", "STAY", {1.5f, -0.6f}, kSmallButton);
  menu._quitDialog = &quit;

  // After a start without a connection, the late connection covers the menu.
  engine::GameObject& block = layout(root, "ConnectingBlock", vec2{0});
  block.transform().setLocalPosition({0, 0, -0.8f});
  panel(block, "Panel", vec2{0}, {2 * kHalfWidth + 2, 2 * kHalfHeight + 2}, {0.02f, 0.03f, 0.06f, 0.92f});
  label(block, "Text", "Connecting…", vec2{0}, 0.6f);
  block.setActive(false);
  auto& connect = root.addComponent<ConnectNow>();
  connect.block = &block;
  connect.menu = &items;
}

void buildModeSelectionScene() {
  buildLongLivedWhenMissing();
  guiCamera(true);
  engine::GameObject& root = screenRoot("GuiModeSelection");
  root.addComponent<GuiModeSelection>();
  backdrop(root);
  backButton(root);
  engine::GameObject& items = layout(root, "Modes", vec2{0});
  title(items, "CHOOSE A MODE", {0, 3.4f});
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    float x;
  } modes[] = {{"btn_oneway", "ONE WAY", "all traffic goes your way", -5.2f},
               {"btn_twoway", "TWO WAY", "oncoming lanes: more points", 0},
               {"btn_race", "RACE", "beat one rival to the finish", 5.2f}};
  for (const auto& mode : modes) {
    button(items, mode.name, mode.caption, {mode.x, 0.9f}, {4.6f, 2.2f}, kButtonColour, 0.6f);
    label(items, std::string(mode.name) + "_hint", mode.hint, {mode.x, -0.6f}, 0.3f, kDimTextColour);
  }
}

void buildTimeSelectionScene() {
  buildLongLivedWhenMissing();
  guiCamera(true);
  engine::GameObject& root = screenRoot("GuiTimeSelection");
  root.addComponent<GuiTimeSelection>();
  backdrop(root);
  backButton(root);
  engine::GameObject& items = layout(root, "Times", vec2{0});
  title(items, "DAY OR NIGHT?", {0, 3.4f});
  button(items, "btn_day", "DAY", {-3, 0.9f}, {5, 2.4f}, {0.85f, 0.6f, 0.2f, 0.95f}, 0.8f);
  button(items, "btn_night", "NIGHT", {3, 0.9f}, {5, 2.4f}, {0.15f, 0.2f, 0.45f, 0.95f}, 0.8f);
}

}  // namespace content
