#include <gtest/gtest.h>

#include "game/screens/FocusChain.h"
#include "tests/support/TestRuntime.h"

namespace {

using A = FocusAction;
using D = FocusDirection;

// Screens' roots, which tell one screen from the next.
class FocusChainTest : public testing::Test {
 protected:
  FocusButton at(const char* name, float x, float y, engine::vec2 half, engine::GameObject* screen = nullptr,
                 engine::GameObject* panel = nullptr) {
    return {name, {x, y}, {x - half.x, y - half.y}, {x + half.x, y + half.y}, screen ? screen : pause_, panel};
  }
  // The pause menu at 1280x768 as it is drawn: the close cross at the top right, the two
  // toggles, the three schemes, the three run buttons and the privacy policy below them.
  // Resume leads.
  std::vector<FocusButton> pauseMenu() {
    const engine::vec2 toggle{130.6f, 42.2f}, scheme{161.3f, 65.3f}, run{161.3f, 46.1f};
    return {at("btn_resume", 287, 161, run),        at("btn_cruz", 1211, 699, {42.2f, 42.2f}),
            at("btn_sound", 486, 584, toggle),      at("btn_music", 794, 584, toggle),
            at("btn_inputmode1", 287, 392, scheme), at("btn_inputmode2", 640, 392, scheme),
            at("btn_inputmode3", 993, 392, scheme), at("btn_restart", 640, 161, run),
            at("btn_mainmenu", 993, 161, run),      at("btn_privacy_policy", 640, 61, {161.3f, 30.7f})};
  }
  // The garage: the paging arrows, paint, the upgrade buttons and play.
  std::vector<FocusButton> garage(const char* playOrBuy = "btn_play") {
    const engine::vec2 plus{34.6f, 21.1f};
    std::vector<FocusButton> buttons = {
        at("btn_back", 123, 714, {92, 31}, garage_),           at("btn_left", 87, 407, {46, 61}, garage_),
        at("btn_right", 1193, 407, {46, 61}, garage_),         at("btn_colorleft", 1003, 238, {35, 31}, garage_),
        at("btn_colorright", 1203, 238, {35, 31}, garage_),    at("btn_buyupgradeEngine", 492, 207, plus, garage_),
        at("btn_buyupgradeHandling", 492, 146, plus, garage_), at("btn_buyupgradeBrake", 492, 84, plus, garage_)};
    // PLAY leads; BUY comes in the order of the layout.
    const FocusButton play = at(playOrBuy, 1103, 77, {138, 46}, garage_);
    buttons.insert(std::string(playOrBuy) == "btn_play" ? buttons.begin() : buttons.end(), play);
    return buttons;
  }
  // The garage as it is built: the upgrades a panel, entered by Down from PLAY.
  FocusScreen garageWithPanel() {
    FocusScreen screen;
    screen.buttons = garage();
    for (FocusButton& button : screen.buttons) {
      if (button.name.rfind("btn_buyupgrade", 0) == 0) button.panel = upgrades_;
    }
    screen.entrances = {{"btn_play", D::Down, upgrades_}};
    return screen;
  }
  FocusScreen confirmation() {
    FocusScreen screen;
    screen.dialog = dialog_;
    screen.closeButton = "btn_confirm_no";
    screen.buttons = {at("btn_confirm_no", 763, 330, {100, 35}, dialog_),
                      at("btn_confirm_yes", 517, 330, {100, 35}, dialog_)};
    return screen;
  }
  std::string focused() const { return chain.focused() ? chain.focused()->name : ""; }
  // Where a press of the focus taps, on the next frame.
  engine::vec2 tapped(engine::Input& input) {
    input.beginFrame();
    return input.touchCount() == 1 ? input.touch(0).position : engine::vec2{-1};
  }

  testing_support::TestRuntime t;
  engine::GameObject* pause_ = &t.world().createObject("GuiInGameOptions");
  engine::GameObject* garage_ = &t.world().createObject("GuiCarSelection");
  engine::GameObject* dialog_ = &t.world().createObject("GuiConfirm");
  engine::GameObject* upgrades_ = &t.world().createObject("Bars");
  FocusChain chain;
};

TEST_F(FocusChainTest, TheFocusGoesAlongTheRowsAndColumnsAsDrawnAndBackTheWayItCame) {
  struct Case {
    std::vector<D> ways;
    const char* to;
  };
  const Case cases[] = {
      {{D::Up}, "btn_inputmode1"},
      {{D::Up, D::Up}, "btn_sound"},
      {{D::Up, D::Up, D::Right}, "btn_music"},
      {{D::Up, D::Up, D::Up}, "btn_cruz"},  // above the row nothing in its column: the nearest that way
      {{D::Up, D::Down}, "btn_resume"},
      {{D::Right, D::Right, D::Up}, "btn_inputmode3"},
      {{D::Right, D::Right, D::Up, D::Up}, "btn_music"},
      {{D::Right, D::Right, D::Up, D::Up, D::Down, D::Down}, "btn_mainmenu"},
      {{D::Right, D::Up, D::Up}, "btn_sound"},
      {{D::Up, D::Up, D::Right, D::Down}, "btn_inputmode2"},
      {{D::Up, D::Up, D::Right, D::Down, D::Up}, "btn_music"},  // back where it came from, not the first of a tie
      {{D::Right, D::Down}, "btn_privacy_policy"},
      {{D::Right, D::Down, D::Up}, "btn_restart"},
      {{D::Left}, "btn_resume"},  // nothing that way: it stays
      {{D::Down}, "btn_privacy_policy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.to);
    FocusChain walk;
    walk.refresh(pauseMenu());
    for (D way : c.ways) {
      walk.move(way);
      walk.refresh(pauseMenu());
    }
    ASSERT_TRUE(walk.focused());
    EXPECT_EQ(walk.focused()->name, c.to);
  }
}

TEST_F(FocusChainTest, TheFocusStaysWithItsButtonOrItsPlaceAndANewScreenStartsOnItsFirst) {
  EXPECT_FALSE(chain.active());
  chain.refresh(pauseMenu());
  EXPECT_EQ(focused(), "btn_resume");
  chain.move(D::Right);
  chain.refresh(pauseMenu());  // the next frame, the same screen
  EXPECT_EQ(focused(), "btn_restart");

  chain.refresh(garage());  // another screen
  EXPECT_EQ(focused(), "btn_play");
  chain.refresh(garage());
  chain.refresh(garage());
  chain.refresh(garage("btn_buy"));  // paged to a car not owned: BUY where PLAY was
  EXPECT_EQ(focused(), "btn_buy");
  chain.refresh(garage("btn_buy"));
  EXPECT_EQ(focused(), "btn_buy");

  chain.refresh(std::vector<FocusButton>{});
  EXPECT_FALSE(chain.focused());
  // A screen's first frame shows a button it hides as it lays itself out: the focus
  // goes to the first, not to that button's neighbour.
  std::vector<FocusButton> options = pauseMenu();
  chain.refresh(options);
  options.erase(options.begin());
  chain.refresh(options);
  EXPECT_EQ(focused(), "btn_cruz");
  chain.refresh(std::vector<FocusButton>{});
  const engine::vec2 half{100, 40};
  chain.refresh(std::vector{at("btn_doublecoins", 900, 60, half)});  // the end of a run, before the ads answer
  chain.refresh(std::vector{at("btn_restart", 300, 60, half), at("btn_doublecoins", 900, 60, half)});
  EXPECT_EQ(focused(), "btn_restart");  // not moved yet: the first takes it
  chain.move(D::Right);
  chain.refresh(std::vector{at("btn_restart", 300, 60, half), at("btn_doublecoins", 900, 60, half)});
  EXPECT_EQ(focused(), "btn_doublecoins");
}

TEST_F(FocusChainTest, ADialogTakesTheFocusAndGivesItBackToTheButtonThatOpenedIt) {
  engine::Input input;
  chain.refresh(garage());
  chain.move(D::Up);  // paint
  chain.refresh(garage());
  const std::string opener = focused();
  chain.refresh(confirmation());
  EXPECT_EQ(focused(), "btn_confirm_no");
  EXPECT_TRUE(chain.dialogOpen());
  EXPECT_EQ(chain.take({A::PageLeft, A::Left}, input), A::Left) << "no paging under a dialog";
  EXPECT_EQ(focused(), "btn_confirm_yes");
  EXPECT_EQ(chain.take({A::Up}, input), A::Up);
  EXPECT_EQ(focused(), "btn_confirm_yes") << "only its own buttons";
  EXPECT_EQ(chain.take({A::Back}, input), A::Back);
  EXPECT_EQ(tapped(input), (engine::vec2{763, 330})) << "the back key answers no";
  input.beginFrame();
  EXPECT_FALSE(input.backKeyDown());
  chain.refresh(garage());
  EXPECT_EQ(focused(), opener);

  // An upgrade bought out goes with its button: the focus takes the nearest.
  chain.move(D::Left);
  chain.refresh(garage());
  ASSERT_EQ(focused(), "btn_buyupgradeEngine");
  chain.refresh(confirmation());
  t.world().destroy(*dialog_);  // answered: the dialog is gone
  std::vector<FocusButton> after = garage();
  std::erase_if(after, [](const FocusButton& b) { return b.name == "btn_buyupgradeEngine"; });
  chain.refresh(after);
  EXPECT_EQ(focused(), "btn_buyupgradeHandling");
}

TEST_F(FocusChainTest, AKeysActionsAreTakenByThePrecedenceOfTheScreen) {
  struct Case {
    const char* screen;
    std::vector<A> bound;
    std::optional<A> taken;
    bool backKey;
    bool tap;
  };
  const Case cases[] = {
      {"garage", {A::PageLeft, A::Left}, A::PageLeft, false, true},
      {"pause", {A::PageLeft, A::Left}, A::Left, false, false},
      {"pause", {A::Press}, A::Press, false, true},
      {"pause", {A::Resume}, A::Resume, false, true},
      {"pause", {A::Back}, A::Back, true, false},
      {"run", {A::Left}, std::nullopt, false, false},  // the steering key steers
      {"run", {A::Resume}, std::nullopt, false, false},
      {"run", {A::Back}, A::Back, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    FocusChain keys;
    const std::string screen = c.screen;
    keys.refresh(screen == "garage" ? garage() : screen == "pause" ? pauseMenu() : std::vector<FocusButton>{});
    engine::Input input;
    EXPECT_EQ(keys.take(c.bound, input), c.taken);
    input.beginFrame();
    EXPECT_EQ(input.backKeyDown(), c.backKey);
    EXPECT_EQ(input.touchCount() == 1, c.tap);
  }
}

TEST_F(FocusChainTest, APressIsATapAtTheButtonsCentreThatEndsOnTheNextFrame) {
  chain.refresh(pauseMenu());
  engine::Input input;
  chain.press(input);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, (engine::vec2{287, 161}));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Ended);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(chain.press("btn_gone", input));
}

// The garage's upgrades are one Down from PLAY, walked by Up and Down; on them Left and
// Right move the focus along their rows, and off them they page the cars again.
TEST_F(FocusChainTest, APanelIsEnteredFromItsEntranceAndKeepsTheArrowsFromPaging) {
  struct Step {
    std::vector<A> keys;
    std::optional<A> taken;
    const char* focused;
  };
  const Step steps[] = {
      {{A::PageLeft, A::Left}, A::PageLeft, "btn_play"},
      {{A::Down}, A::Down, "btn_buyupgradeBrake"},
      {{A::Up}, A::Up, "btn_buyupgradeHandling"},
      {{A::Up}, A::Up, "btn_buyupgradeEngine"},
      {{A::Down}, A::Down, "btn_buyupgradeHandling"},
      {{A::Down}, A::Down, "btn_buyupgradeBrake"},
      {{A::PageRight, A::Right}, A::Right, "btn_play"},
      {{A::PageRight, A::Right}, A::PageRight, "btn_play"},
      {{A::Down}, A::Down, "btn_buyupgradeBrake"},
      {{A::PageLeft, A::Left}, A::Left, "btn_buyupgradeBrake"},  // its row leads nowhere that way: no page, no leap
  };
  chain.refresh(garageWithPanel());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.focused);
    engine::Input input;
    EXPECT_EQ(chain.take(step.keys, input), step.taken);
    EXPECT_EQ(focused(), step.focused);
    input.beginFrame();
    EXPECT_EQ(input.touchCount() == 1, step.taken == A::PageLeft || step.taken == A::PageRight);
    chain.refresh(garageWithPanel());
  }
}

}  // namespace
