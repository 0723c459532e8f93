/*
 * Turns --scene and the run choices into the scene to open, writing the choices into Configuration
 * on the way. An unknown scene, or one that is not a run scene, returns before Configuration is
 * touched.
 */
#include "app/cli/StartingScene.h"

#include <algorithm>

#include "content/vehicles/PlayerCarTemplates.h"
#include "engine/core/Runtime.h"
#include "game/common/Configuration.h"

namespace {
eGameMode modeNamed(const std::string& name) {
  if (name == "twoway") return eGameMode::TwoWay;
  if (name == "race") return eGameMode::Race;
  return eGameMode::OneWay;
}
}  // namespace

bool isRunScene(const std::string& scene) {
  return scene == SceneNames::SceneInGame || scene == SceneNames::SceneInGameNight;
}

std::optional<std::string> applyRunChoices(const LaunchOptions& options) {
  if (!engine::world().hasScene(options.scene)) return std::nullopt;
  if (!isRunScene(options.scene)) return options.scene;
  Configuration& configuration = Configuration::Instance();
  // Either the option or the night scene's name is enough, and the scene returned follows the
  // result: SceneInGame with --night opens SceneInGameNight.
  const bool night = options.night || options.scene == SceneNames::SceneInGameNight;
  configuration.setNightMode(night);
  configuration.setGameMode(modeNamed(options.mode.value_or("oneway")));
  if (options.car) {
    const auto type = static_cast<ePlayerCarType>(*options.car);
    configuration.setPlayerCarType(type);
    const auto& order = content::carSelectionOrder();
    // The index is the car's position in the selection order, which need not match its enum value.
    configuration.setIndexCarSelected(static_cast<int>(std::find(order.begin(), order.end(), type) - order.begin()));
  }
  configuration.setInputSelectionShowed();
  return std::string(night ? SceneNames::SceneInGameNight : SceneNames::SceneInGame);
}
