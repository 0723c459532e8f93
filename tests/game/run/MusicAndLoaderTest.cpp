/*
 * Runs the music player and the loading scene's Main frame by frame in a test runtime. MusicRig
 * puts a MusicController beside an AudioSource and reads back the name of the clip on it.
 * LoaderRig registers a loading scene that is built anew on entry, swaps its loading hooks for
 * recorders and counts the openings of the main menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/common/Configuration.h"
#include "game/run/Main.h"
#include "game/run/MusicController.h"
#include "tests/support/TestRuntime.h"

namespace {

engine::AudioClipPtr clip(const std::string& name) {
  return std::make_shared<engine::AudioClip>(name, 22050, 1, std::vector<float>{});
}

struct MusicRig {
  testing_support::TestRuntime t;
  engine::AudioSource* source = nullptr;
  MusicController* music = nullptr;

  // changeMusic() flips the setting and takes no value, so it is called only when the current one
  // differs. The clips are assigned before the frame at the end, so the controller has them when
  // that frame runs.
  explicit MusicRig(int tunes, bool musicOn = true) {
    if (Configuration::Instance().getMusic() != musicOn) Configuration::Instance().changeMusic();
    engine::GameObject& object = t.world().createObject("MusicSource");
    source = &object.addComponent<engine::AudioSource>();
    music = &object.addComponent<MusicController>();
    music->MenuMusic = clip("menu");
    for (int i = 1; i <= tunes; ++i) music->IngameMusic.push_back(clip("tr" + std::to_string(i)));
    t.frames(1);
  }
  std::string playing() const { return source->clip ? source->clip->name() : "(none)"; }
};

TEST(MusicController, StartsOnTheMenuTuneThenTakesTheInGameTunesInTurnAndLoopsThem) {
  MusicRig rig(4);
  EXPECT_EQ(rig.playing(), "menu");
  EXPECT_TRUE(rig.source->ignoreListenerVolume);
  EXPECT_TRUE(rig.source->loop);
  std::vector<std::string> order;
  for (int run = 0; run < 5; ++run) {
    rig.music->setInGameMusic();
    order.push_back(rig.playing());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"tr1", "tr2", "tr3", "tr4", "tr1"}));
  rig.music->setMenuMusic();
  EXPECT_EQ(rig.playing(), "menu");
  EXPECT_TRUE(rig.source->isPlaying());
}

// The clip is set even with music off, so silence shows only in the volume.
TEST(MusicController, AnEmptyTuneListKeepsTheMenuTuneAndMusicSwitchedOffStartsSilent) {
  MusicRig rig(0, false);
  EXPECT_EQ(rig.playing(), "menu");  // started, but silent
  EXPECT_EQ(rig.source->volume, 0.0f);
  rig.music->setInGameMusic();
  EXPECT_EQ(rig.playing(), "menu");
}

struct LoaderRig {
  testing_support::TestRuntime t;
  std::vector<std::string> asked;
  int mainMenuLoads = 0;

  // The scene builders capture this, so the rig must stay where it was constructed.
  LoaderRig() {
    t.world().registerScene(SceneNames::SceneMainMenu, [this] { ++mainMenuLoads; });
    t.world().registerScene(SceneNames::SceneLoading, [this] { build(); });
    t.world().loadScene(SceneNames::SceneLoading);
    t.world().endFrame();
  }
  // Entering the loading scene again makes a second Main; the tests expect one to remain.
  void build() {
    engine::World& world = t.world();
    auto& percent = world.createObject("Percent").addComponent<engine::TextMesh>();
    auto& loader = world.createObject("Main").addComponent<Main>();
    loader.text = &percent;
    loader._progressBar = engine::makeMaterial(engine::vec4{1});
    // Both hooks append to one list, so asked keeps the order across templates and assets.
    loader.templates = [this](const std::string& name) {
      asked.push_back(name);
      return engine::makeTemplate(name, [](engine::GameObject&) {});
    };
    loader.assets = [this](const std::string& name) { asked.push_back(name); };
  }
  Main* loader() const { return Main::registered(); }
};

// Ten resources make each worth 10 %. Frames 1 to 10 add a percentage each; on frames 11 and 12
// the Percent object is gone, so only fills goes on growing, to 12 entries.
TEST(Main, LoadsOneResourceAFrameShowsTheProgressAndOpensTheMainMenuWithTheRegistryAndMusicKept) {
  LoaderRig rig;
  std::vector<std::string> percents;
  std::vector<float> fills;
  for (int frame = 0; frame < 12; ++frame) {
    rig.t.frames(1);
    if (auto* percent = rig.t.world().findComponent<engine::TextMesh>("Percent")) percents.push_back(percent->text);
    // Also read after the menu has opened, so the loader and its material must outlive the loading
    // scene.
    fills.push_back(rig.loader()->_progressBar->getFloat("_Width"));
  }
  EXPECT_EQ(rig.asked, (std::vector<std::string>{"TemplatesObjects", "TemplatesPlayerCars", "TemplatesIAcars",
                                                 "TemplatesRoads", "TemplatesList", "Music/tr1", "Music/tr2",
                                                 "Music/tr3", "Music/tr4", "MusicSource"}));
  // 0 % … 90 %; the frame that shows 100 % also opens the menu, and the scene's own
  // percentage goes with it.
  EXPECT_EQ(percents,
            (std::vector<std::string>{"0 %", "10 %", "20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %", "90 %"}));
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
  EXPECT_EQ(rig.mainMenuLoads, 1);
  EXPECT_EQ(rig.loader()->state, 11);
  // The persisted instances are named after their resources and live under the loader.
  EXPECT_NE(rig.t.world().find("TemplatesList"), nullptr);
  EXPECT_NE(rig.t.world().find("MusicSource"), nullptr);
  EXPECT_EQ(rig.t.world().find("TemplatesRoads"), nullptr);
}

// Enters the loading scene again at two moments: after five frames, with resources still to load,
// and once everything is loaded, when two frames are enough to open the menu a second time.
TEST(Main, ALoaderEnteredAgainStaysTheOnlyOneAndGoesOnToTheMainMenuOnceDone) {
  LoaderRig rig;
  rig.t.frames(5);
  rig.t.world().loadScene(SceneNames::SceneLoading);
  rig.t.frames(1);
  EXPECT_EQ(rig.t.world().findObjectsOfType<Main>().size(), 1u);
  EXPECT_EQ(rig.mainMenuLoads, 0);  // still loading: the first loader goes on and opens it
  rig.t.frames(10);
  EXPECT_EQ(rig.mainMenuLoads, 1);

  rig.t.world().loadScene(SceneNames::SceneLoading);
  rig.t.frames(2);
  EXPECT_EQ(rig.t.world().findObjectsOfType<Main>().size(), 1u);
  EXPECT_EQ(rig.mainMenuLoads, 2);
}

}  // namespace
