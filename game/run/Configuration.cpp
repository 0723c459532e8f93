/*
 * Keeps the player's choices as integers in the engine's preferences, behind one object per
 * runtime. Turn and acceleration mode, car type, sound and music are read by loadData() when the
 * object is first asked for and then served from fields, so their setters must change both the
 * field and the stored value. The other stored settings have no field here and go to the
 * preferences on each call.
 */
#include "game/run/Configuration.h"

#include <algorithm>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/market/Store.h"

namespace {
// One per runtime: a program run after another in the same process reads its own
// preferences.
struct ConfigurationSlot {
  std::unique_ptr<Configuration> instance;
};
std::unique_ptr<Configuration>& slot() { return engine::Runtime::current().slot<ConfigurationSlot>().instance; }
engine::Preferences& store() { return engine::preferences(); }
}  // namespace

Configuration& Configuration::Instance() {
  auto& instance = slot();
  if (!instance) {
    instance.reset(new Configuration());
    instance->loadData();
  }
  return *instance;
}

// Checks for a runtime first because slot() works on the current one. After this, the next
// Instance() builds a new object and reads the preferences again.
void Configuration::DiscardInstance() {
  if (engine::Runtime::currentOrNull()) slot().reset();
}

void Configuration::loadData() {
  // Stored numbers are cast straight to the enums, so renumbering an enum changes what existing
  // saves mean.
  _inputMode.turnMode = static_cast<eInputMode>(store().getInt("TurnMode", 0));
  _inputMode.accelerateMode = static_cast<eInputMode>(store().getInt("AccelerationMode", 3));
  _playerCarType = static_cast<ePlayerCarType>(store().getInt("PlayerCar", 0));
  // A missing entry means on; a stored number other than 1 reads as off.
  _soundEnabled = store().getInt("Sound", 1) == 1;
  _musicEnabled = store().getInt("Music", 1) == 1;
}

void Configuration::resetGame() {
  engine::log::error("********************   RESET GAME   ********************");
  store().deleteAll();
  if (Market::Store* inventory = Market::Store::Instance()) inventory->resetStore();
}

void Configuration::setTurnMode(eInputMode mode) {
  _inputMode.turnMode = mode;
  store().setInt("TurnMode", static_cast<int>(mode));
}

void Configuration::setAccelerationMode(eInputMode mode) {
  _inputMode.accelerateMode = mode;
  store().setInt("AccelerationMode", static_cast<int>(mode));
}

void Configuration::setPlayerCarType(ePlayerCarType type) {
  _playerCarType = type;
  store().setInt("PlayerCar", static_cast<int>(type));
}

void Configuration::setIndexCarSelected(int index) { store().setInt("IndexCarSelection", index); }
int Configuration::getIndexCarSelect() const { return store().getInt("IndexCarSelection", 0); }

// One key per car, built from its enum number: number 3 gives PlayerCarColor_3.
std::string Configuration::colorKey(ePlayerCarType type) {
  return "PlayerCarColor_" + std::to_string(static_cast<int>(type));
}

int Configuration::getPlayerCarColor(ePlayerCarType type) const { return store().getInt(colorKey(type), 0); }
void Configuration::setPlayerCarColor(ePlayerCarType type, int IdColor) { store().setInt(colorKey(type), IdColor); }

eCamara Configuration::getCamara() const { return static_cast<eCamara>(store().getInt("Camara", 2)); }
void Configuration::setCamara(eCamara camara) { store().setInt("Camara", static_cast<int>(camara)); }

void Configuration::setInputSelectionShowed() { store().setInt("InputSelection", 1); }
bool Configuration::getInputSelectionShowed() const { return store().getInt("InputSelection", 0) == 1; }

void Configuration::changeSound() {
  _soundEnabled = !_soundEnabled;
  store().setInt("Sound", _soundEnabled ? 1 : 0);
}

void Configuration::changeMusic() {
  _musicEnabled = !_musicEnabled;
  store().setInt("Music", _musicEnabled ? 1 : 0);
}

bool Configuration::getLoginLeaderboardShowed() const { return store().getInt("LoginLeaderboardShowed", 0) == 1; }
void Configuration::setLoginLeaderboardShowed() { store().setInt("LoginLeaderboardShowed", 1); }

// Gives 1 at a height-to-width ratio of 0.6 and more on wider screens: 1280 by 720 has ratio
// 0.5625 and gives about 1.07. A 1000 by 2000 screen would give 0.3 and is raised to 0.5. A size
// of zero or less returns 1 before the division.
float Configuration::scaleXFactorFor(int width, int height) {
  if (width <= 0 || height <= 0) return 1.0f;
  const float factor = 0.6f / (static_cast<float>(height) / static_cast<float>(width));
  return std::clamp(factor, 0.5f, 2.0f);
}

float Configuration::getScaleXFactor() const {
  const engine::Screen& screen = engine::screen();
  return scaleXFactorFor(screen.width, screen.height);
}

// The input selection scene comes up until setInputSelectionShowed() has been stored; only after
// that does night mode choose the scene.
void Configuration::loadIngame() {
  if (getInputSelectionShowed()) {
    engine::world().loadScene(_nightMode ? SceneNames::SceneInGameNight : SceneNames::SceneInGame);
  } else {
    engine::world().loadScene(SceneNames::SceneInputSelection);
  }
}
