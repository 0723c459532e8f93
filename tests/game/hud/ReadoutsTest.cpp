/*
 * Checks what the player reads during a run: formatted numbers, the health and nitro bars, the
 * sliding bonus panels, and the labels that bring them together. The first tests try each piece
 * alone in a bare runtime. LabelsHudTest builds a complete in-run screen from a template, which
 * also fills a Labels struct with pointers for the tests. They then change the game or move the
 * car with drive(), and read the texts and panel positions that follow from it. Durations are
 * counted in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/common/NumberFormat.h"
#include "game/hud/LabelsHud.h"
#include "game/hud/LevelBarHealth.h"
#include "game/hud/LevelBarNitro.h"
#include "game/hud/ShowBar.h"
#include "tests/game/run/RunFixture.h"

namespace {

// n0 gives no decimals and n1 gives one. Halves go away from zero, so 1234.5 becomes 1,235 where
// rounding to even would give 1,234. Grouping comes after rounding, as 999.5 turning into 1,000
// shows, and a negative value that rounds to zero loses its sign.
TEST(NumberFormatTest, RoundsHalfAwayFromZeroAndGroupsThousands) {
  struct Case {
    double value;
    const char* n0;
    const char* n1;
  };
  const Case cases[] = {
      {12345, "12,345", "12,345.0"},
      {1234.5, "1,235", "1,234.5"},
      {999.5, "1,000", "999.5"},
      {0.04, "0", "0.0"},
      {-0.04, "0", "0.0"},
      {-20, "-20", "-20.0"},
      {-1234.56, "-1,235", "-1,234.6"},
      {0.05, "0", "0.1"},
      {7.95, "8", "8.0"},
      {999999.96, "1,000,000", "1,000,000.0"},
      {150, "150", "150.0"},
      {100, "100", "100.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberFormat::n0(c.value), c.n0) << c.value;
    EXPECT_EQ(NumberFormat::n1(c.value), c.n1) << c.value;
  }
}

TEST(LevelBarTest, TheFillIsClampedToTheBar) {
  testing_support::TestRuntime t;
  engine::GameObject& object = t.world().createObject("Bars");
  auto& health = object.addComponent<LevelBarHealth>();
  auto& nitro = object.addComponent<LevelBarNitro>();
  health._healthBar = engine::makeMaterial({1, 0, 0, 1});
  nitro._NitroBar = engine::makeMaterial({0, 0, 1, 1});
  // Values beyond either end are pulled to it: 1.2 fills the bar and -0.05 empties it. The getter
  // returns the limited value, and for health the material's _Width must carry the same one.
  for (auto [value, fill] : {std::pair{1.2f, 1.0f}, {-0.05f, 0.0f}, {0.5f, 0.5f}}) {
    health.health(value);
    nitro.health(value);
    EXPECT_EQ(health.health(), fill);
    EXPECT_EQ(health._healthBar->getFloat("_Width"), fill);
    EXPECT_EQ(nitro.health(), fill);
  }
}

TEST(ShowBarTest, SlidesInStaysTwoAndAHalfSecondsAfterArrivingAndSlidesOut) {
  testing_support::TestRuntime t;
  engine::GameObject& panel = t.world().createObject("Panel");
  // The place given by the layout, x = 3, is the shown position. init() moves the panel 2 units to
  // the left, to x = 1, and it waits there until show() is called.
  panel.transform().setLocalPosition({3, 1, 0});
  auto& bar = panel.addComponent<ShowBar>();
  bar.init(true);
  EXPECT_EQ(panel.transform().localPosition(), (engine::vec3{1, 1, 0}));  // 2 x the 1.0 scale of a 5:3 screen
  t.frames(30);
  EXPECT_EQ(panel.transform().localPosition().x, 1);
  bar.show();
  int sliding = 0;
  // The exact comparison relies on the slide ending precisely on its target. The limit of 200
  // frames keeps a panel that never arrives from hanging the test.
  while (panel.transform().localPosition().x != 3 && sliding < 200) {
    t.frames(1);
    ++sliding;
  }
  EXPECT_NEAR(sliding, 40, 1);  // 2 units at 3 per second
  int staying = 0;
  while (panel.transform().localPosition().x == 3 && staying < 400) {
    t.frames(1);
    ++staying;
  }
  // The stay is timed from the arrival, not from show(): about 150 frames, with 3 frames of
  // tolerance.
  EXPECT_NEAR(staying / 60.0, 2.5, 0.05);
  // More than the 40 frames or so that the way out takes, so the panel is hidden again.
  t.frames(60);
  EXPECT_EQ(panel.transform().localPosition().x, 1);
}

TEST(ShowBarTest, WhatIsSeenOfAPanelIsWholeForMostOfItsSlide) {
  testing_support::TestRuntime t;
  engine::GameObject& panel = t.world().createObject("Panel");
  panel.transform().setLocalPosition({3, 1, 0});
  engine::GameObject& look = t.world().createObject("Look", &panel.transform());
  auto& bar = panel.addComponent<ShowBar>();
  bar.look = &look;
  bar.init(true);
  // What the player sees is the child object, so its position is the panel's plus its own local
  // offset. The offset lets the child run ahead of the panel on the way in and lag behind on the
  // way out.
  const auto seenX = [&] { return panel.transform().localPosition().x + look.transform().localPosition().x; };
  EXPECT_EQ(seenX(), 1);  // hidden with the panel
  bar.show();
  // -1 means that the child has not been seen in full yet; afterwards this holds the first frame
  // in which it was.
  int frames = 0, wholeFrom = -1;
  while (panel.transform().localPosition().x != 3 && frames < 200) {
    t.frames(1);
    ++frames;
    if (wholeFrom < 0 && std::fabs(seenX() - 3) < 1e-5f) wholeFrom = frames;
    if (wholeFrom >= 0) {
      EXPECT_NEAR(seenX(), 3, 1e-5f) << frames;  // once in, it stays in
    }
  }
  EXPECT_NEAR(frames, 40, 1);  // the panel's own slide is as it was
  EXPECT_LE(wholeFrom, 13);    // seen whole within the first third of it
  // Out again: whole until the panel is most of the way out, then gone with it.
  t.frames(150);
  frames = 0;
  int wholeUntil = 0;
  while (panel.transform().localPosition().x != 1 && frames < 200) {
    t.frames(1);
    ++frames;
    if (std::fabs(seenX() - 3) < 1e-5f) wholeUntil = frames;
  }
  // About two thirds of the 40 frames of the way out, the mirror image of the way in.
  EXPECT_GE(wholeUntil, 27);
  // At the end the child's own offset is back to zero, so it is hidden exactly where the panel is.
  EXPECT_EQ(seenX(), 1);
}

// Plain pointers into the screen built last. The template refills them whenever it builds a
// screen, so after a pause and resume they point to the new one, and copies taken earlier must not
// be used. distance is the label for the way driven; distancia is the one for the way left to the
// checkpoint, or for the opponent's lead in a race.
struct Labels {
  LabelsHud* hud;
  engine::TextMesh *score, *speed, *distance, *distancia, *timer, *opposite, *highSpeed, *overTakes;
  engine::GameObject* arrow;
  LevelBarHealth* health;
  LevelBarNitro* nitro;
};

class LabelsHudTest : public run_fixture::RunTest {
 protected:
  void start(eGameMode mode) {
    build({.mode = mode,
           .inGameScreen = engine::makeTemplate("InGameScreen", [this](engine::GameObject& root) {
             // This body runs inside build(), so the pointers in labels are set before the
             // countdown starts.
             root.setTag("HUD");
             engine::World& w = root.world();
             auto text = [&](const char* name, engine::Transform& parent) {
               return &w.createObject(name, &parent).addComponent<engine::TextMesh>();
             };
             auto bar = [&](const char* name) {
               return &w.createObject(name, &root.transform()).addComponent<ShowBar>();
             };
             LabelsHud& h = root.addComponent<LabelsHud>();
             labels.hud = &h;
             h.LabelScore = labels.score = text("Score", root.transform());
             h.LabelSpeed = labels.speed = text("Speed", root.transform());
             h.LabelDistance = labels.distance = text("Distance", root.transform());
             h.LabelDistancia = labels.distancia = text("Distancia", root.transform());
             h.FlechitaDistancia = labels.arrow = &w.createObject("Arrow", &root.transform());
             // The timer has a parent of its own because the whole group is switched off in a
             // race, not just the text.
             h.LabelTimer = labels.timer = text("Timer", w.createObject("TimerGroup", &root.transform()).transform());
             h.HighSpeedTimeBar = bar("HighSpeedBar");
             h.OppositeDistanceBar = bar("OppositeBar");
             h.OverTakesBar = bar("OverTakesBar");
             // Each bonus text hangs under its panel and slides along with it, so the panels have
             // to be made first.
             h.LabelHighSpeedTime = labels.highSpeed = text("HighSpeed", h.HighSpeedTimeBar->transform());
             h.LabelOppositeDistance = labels.opposite = text("Opposite", h.OppositeDistanceBar->transform());
             h.LabelOverTakes = labels.overTakes = text("OverTakes", h.OverTakesBar->transform());
             h.levelHealth = labels.health =
                 &w.createObject("Health", &root.transform()).addComponent<LevelBarHealth>();
             h.LabelNitro = labels.nitro = &w.createObject("Nitro", &root.transform()).addComponent<LevelBarNitro>();
             labels.health->_healthBar = engine::makeMaterial({1, 0, 0, 1});
             labels.nitro->_NitroBar = engine::makeMaterial({0, 0, 1, 1});
           })});
    runCountDown();
  }
  Labels labels{};
};

TEST_F(LabelsHudTest, ShowsTheRunInItsFormats) {
  start(eGameMode::OneWay);
  // Nitro of 150 is over the full mark and the bar stops at 1. Losing 500 health leaves the other
  // bar at one half.
  game->setNitro(150);
  game->reduceHealth(500);
  drive(60, 201.4f, 25.5f);  // 1530 units, a second of high speed
  EXPECT_EQ(labels.score->text, "1,540");
  EXPECT_EQ(labels.speed->text, "201");
  EXPECT_EQ(labels.distance->text, "1.5");
  EXPECT_EQ(labels.distancia->text, "6.5");  // (8000 - 1530) / 1000
  EXPECT_EQ(labels.highSpeed->text, "1.0");
  EXPECT_EQ(labels.nitro->health(), 1);
  EXPECT_EQ(labels.health->health(), 0.5f);
  EXPECT_TRUE(labels.timer->transform().parent()->gameObject().activeSelf());
}

TEST_F(LabelsHudTest, PastTheCheckpointItsDistanceKeepsTheLastText) {
  start(eGameMode::OneWay);
  // One unit is left, and 1 / 1000 shows as 0.0. The next 500 units pass the checkpoint, where the
  // sum would be -499 and the text must not turn into -0.5.
  drive(1, 0, 7999);
  EXPECT_EQ(labels.distancia->text, "0.0");
  drive(1, 0, 500);
  EXPECT_EQ(labels.distancia->text, "0.0");
}

TEST_F(LabelsHudTest, TheHighSpeedTextKeepsTheLastStreakAndItsPanelWaitsForTheNext) {
  start(eGameMode::OneWay);
  drive(60, 200, 1);
  EXPECT_EQ(labels.highSpeed->text, "1.0");
  // Sliding in, staying and sliding out take about 40 + 150 + 40 = 230 frames, well within these
  // 400.
  drive(400, 50, 1);  // slow long enough for the panel to slide in, stay and go
  EXPECT_EQ(labels.highSpeed->text, "1.0");
  const float hidden = labels.hud->HighSpeedTimeBar->transform().localPosition().x;
  drive(60, 50, 1);
  EXPECT_EQ(labels.hud->HighSpeedTimeBar->transform().localPosition().x, hidden);
  drive(1, 200, 1);  // a new streak restarts the text and brings the panel back
  // A single frame is 0.017 seconds, which rounds to 0.0 and shows that the old second was
  // dropped.
  EXPECT_EQ(labels.highSpeed->text, "0.0");
  drive(10, 200, 1);
  EXPECT_GT(labels.hud->HighSpeedTimeBar->transform().localPosition().x, hidden);
}

TEST_F(LabelsHudTest, TheRaceShowsTheDistanceLeftAndTheOpponentsLeadWithItsArrow) {
  start(eGameMode::Race);
  EXPECT_FALSE(labels.timer->transform().parent()->gameObject().activeSelf());
  struct Case {
    float lead;
    bool shown;
    const char* text;
    float arrowAngle;  // after a few frames
  };
  // The order matters, since a hidden arrow keeps its last angle: a lead of -5 expects 0 after the
  // opponent was ahead, but 180 after it was behind. A lead of 250 is shown as +200 and not as a
  // number with decimals.
  const Case cases[] = {
      {150, true, "150.0", 0},   {250, true, "+200", 0}, {-5, false, "", 0},
      {-20, true, "-20.0", 180}, {-5, false, "", 180},   {120, true, "120.0", 0},
  };
  engine::GameObject* opponent = world().findWithTag("IACarRace");
  for (const Case& c : cases) {
    // The lead is measured from where the car is now, and the drive below adds no distance, so it
    // stays as set while three frames update the labels.
    const float z = car().transform().position().z;
    opponent->transform().setPosition({7.5f, 0.2f, z + c.lead});
    drive(3, 0, 0);
    SCOPED_TRACE(testing::Message() << "lead " << c.lead);
    EXPECT_EQ(labels.distancia->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(labels.arrow->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(labels.distancia->text, c.text);
    }
    EXPECT_NEAR(labels.arrow->transform().localEulerAngles().z, c.arrowAngle, 1e-3);
    if (c.lead < -8) {
      // The label follows the opponent sideways, 8 to the left of its x of 7.5, which gives -0.5.
      EXPECT_EQ(labels.distancia->transform().localPosition(), (engine::vec3{7.5f - 8, -9, 0}));
    }
  }
  // The race shows the way left instead of the way driven. The same 7.95 held as a double is
  // rounded up to 8.0 in the number format test above.
  EXPECT_EQ(labels.distance->text, "7.9");  // 7950 / 1000 as a float lies just below 7.95
}

}  // namespace

namespace {

TEST_F(LabelsHudTest, AfterAResumeTheBonusPanelsWaitForSomethingNew) {
  start(eGameMode::TwoWay);
  // The last argument puts the car on the oncoming side, so this one drive earns both a high speed
  // streak and an opposite distance. The overtake on the next line covers the third panel.
  drive(60, 200, 10, 2);  // a second at high speed on the oncoming side
  game->addOvertake();
  drive(400, 50, 1, 10);  // the three panels have come and gone
  game->setGameState(eGameState::pause);
  t->frames(1);
  game->setGameState(eGameState::begin);  // a new in-run screen
  t->frames(1);
  // Fetched only now because the resume has built a new screen; the panels from before the pause
  // belong to the old one.
  ShowBar* bars[] = {labels.hud->HighSpeedTimeBar.get(), labels.hud->OppositeDistanceBar.get(),
                     labels.hud->OverTakesBar.get()};
  float hidden[3];
  for (int i = 0; i < 3; ++i) hidden[i] = bars[i]->transform().localPosition().x;
  runCountDown();
  drive(60, 50, 1, 10);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bars[i]->transform().localPosition().x, hidden[i]) << "panel " << i;
  // One overtake is already counted in the game, but the new label stays empty until another
  // happens. It then shows 2, so the count itself has survived the pause.
  EXPECT_EQ(labels.overTakes->text, "");  // nothing new to show
  game->addOvertake();
  // Ten frames at 3 units per second move the panel about half a unit, enough to tell that it has
  // left its hidden place.
  drive(10, 50, 1, 10);
  EXPECT_NE(bars[2]->transform().localPosition().x, hidden[2]);
  EXPECT_EQ(labels.overTakes->text, "2");
}

}  // namespace
