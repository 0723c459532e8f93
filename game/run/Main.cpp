#include "game/run/Main.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"
#include "game/common/Logger.h"
#include "game/common/ObjectNames.h"

namespace {
constexpr const char* kTag = "Main";

// The step's share of the bar; the step after the last one stays a full bar.
float fill(int state) { return std::min(1.0f, static_cast<float>(state) * 0.1f); }
}  // namespace

Main* Main::registered() {
  for (Main* loader : engine::world().findObjectsOfType<Main>(true)) {
    if (!loader->duplicate_) return loader;
  }
  return nullptr;
}

void Main::awake() {
  Main* first = registered();
  if (first && first != this) {
    // Entered again: the first loader has done (or is doing) the work. One that has
    // finished would leave the player on a full bar, so go on to the menu.
    duplicate_ = true;
    engine::world().destroy(gameObject());
    if (first->state > 10) engine::world().loadScene(SceneNames::SceneMainMenu);
    return;
  }
  engine::world().markSurvivesSceneLoad(gameObject());
  state = 0;
}

void Main::start() {
  if (_progressBar) _progressBar->setFloat("_Width", fill(state));
  Logger::Log(kTag, "Loading the game's resources, step " + std::to_string(state));
  if (text) text->text = std::to_string(state * 10) + " %";
}

void Main::update() {
  showProgress();
  step();
  if (state <= 10) ++state;
}

void Main::showProgress() {
  if (_progressBar) _progressBar->setFloat("_Width", fill(state));
  if (text) text->text = state < 10 ? std::to_string(state * 10) + " %" : "100 %";
}

void Main::step() {
  switch (state) {
    case 1: loadTemplate(ResourceNames::TemplatesObjects, false); break;
    case 2: loadTemplate(ResourceNames::TemplatesPlayerCars, false); break;
    case 3: loadTemplate(ResourceNames::TemplatesIAcars, false); break;
    case 4: loadTemplate(ResourceNames::TemplatesRoads, false); break;
    case 5: loadTemplate(ResourceNames::TemplatesList, true); break;
    case 6:
    case 7:
    case 8:
    case 9:
      if (assets) assets(ResourceNames::MusicTrack + std::to_string(state - 5));
      break;
    case 10:
      loadTemplate(ResourceNames::MusicSource, true);
      engine::world().loadScene(SceneNames::SceneMainMenu);
      break;
    default: break;
  }
}

void Main::loadTemplate(const std::string& name, bool persist) {
  const engine::TemplatePtr recipe = templates ? templates(name) : nullptr;
  if (!recipe) {
    Logger::Log(kTag, "No resource named " + name, logType::error);
    return;
  }
  engine::World& world = engine::world();
  if (!persist) {
    // Only the assets matter: building the tree once brings them into memory.
    world.destroy(world.instantiate(*recipe));
    return;
  }
  engine::GameObject& instance = world.instantiate(*recipe, engine::vec3{0}, engine::quat{1, 0, 0, 0}, &transform());
  instance.setName(name);
}
