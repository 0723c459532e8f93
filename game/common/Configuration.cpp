#include "game/common/Configuration.h"

#include <algorithm>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/common/Common.h"
#include "game/market/Store.h"

namespace {
// One per runtime: a program run after another in the same process reads its own
// preferences.
struct ConfigurationSlot {
  std::unique_ptr<Configuration> instance;
};
std::unique_ptr<Configuration>& slot() { return engine::Runtime::current().slot<ConfigurationSlot>().instance; }
engine::Preferences& store() { return engine::preferences(); }

// The player's settings as kept in the preferences file. They are stored data: a
// spelling here never changes, whatever becomes of the object names and tags that
// share a word with them (the tag "PlayerCar").
namespace PreferenceKeys {
constexpr const char* AccelerationMode = "AccelerationMode";
constexpr const char* TurnMode = "TurnMode";
constexpr const char* PlayerCar = "PlayerCar";
constexpr const char* IndexCarSelection = "IndexCarSelection";
constexpr const char* Camara = "Camara";
constexpr const char* InputSelection = "InputSelection";
constexpr const char* Sound = "Sound";
constexpr const char* Music = "Music";
constexpr const char* FrameRate = "FrameRate";
constexpr const char* LoginLeaderboardShowed = "LoginLeaderboardShowed";
constexpr const char* BestScore = "BestScore";
constexpr const char* LeaderboardServer = "LeaderboardServer";
constexpr const char* OnlineBoards = "OnlineBoards";
}  // namespace PreferenceKeys

void warnUnusable(const std::string& what, const std::string& why, const std::string& reading) {
  engine::log::warning("Configuration: the stored " + what + " " + why + "; " + reading);
}

// A stored value the game cannot use (a damaged or hand-edited file) reads as the
// default: a car 99 would leave the next run without a car.
int storedInRange(const std::string& key, int low, int high, int fallback) {
  const int value = store().getInt(key, fallback);
  if (value >= low && value <= high) return value;
  warnUnusable("\"" + key + "\" " + std::to_string(value),
               "is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")",
               "using " + std::to_string(fallback));
  return fallback;
}

constexpr int kLastCar = static_cast<int>(ePlayerCarType::MaxCars) - 1;
constexpr int kLastCamara = static_cast<int>(eCamara::MaxCamaras) - 1;
constexpr int kDefaultCamara = static_cast<int>(eCamara::Camara3);

// Only the three schemes have a control layout; any other pair would show no controls.
sInputMode storedInputMode() {
  const sInputMode stored{static_cast<eInputMode>(store().getInt(PreferenceKeys::AccelerationMode, 3)),
                          static_cast<eInputMode>(store().getInt(PreferenceKeys::TurnMode, 0))};
  if (Common::inputSchemeOf(stored) != 0) return stored;
  warnUnusable("\"TurnMode\" " + std::to_string(static_cast<int>(stored.turnMode)) + " with \"AccelerationMode\" " +
                   std::to_string(static_cast<int>(stored.accelerateMode)),
               "is not one of the three input schemes", "using scheme 2");
  return Common::inputScheme(2);
}

// Only 1 is on; anything but 0 or 1 is also worth a word.
bool storedSwitch(const std::string& key) {
  const int value = store().getInt(key, 1);
  if (value != 0 && value != 1)
    warnUnusable("\"" + key + "\" " + std::to_string(value), "is neither 0 nor 1", "it reads as off");
  return value == 1;
}
}  // namespace

Configuration& Configuration::Instance() {
  auto& instance = slot();
  if (!instance) {
    instance.reset(new Configuration());
    instance->loadData();
  }
  return *instance;
}

void Configuration::DiscardInstance() {
  if (engine::Runtime::currentOrNull()) slot().reset();
}

void Configuration::loadData() {
  _inputMode = storedInputMode();
  _playerCarType = static_cast<ePlayerCarType>(storedInRange(PreferenceKeys::PlayerCar, 0, kLastCar, 0));
  _soundEnabled = storedSwitch(PreferenceKeys::Sound);
  _musicEnabled = storedSwitch(PreferenceKeys::Music);
  _frameRate = storedInRange(PreferenceKeys::FrameRate, kDisplayFrameRate, kHighestFrameRate, kDisplayFrameRate);
}

// The game's own store only: the ads framework keeps its cache in a file of its own,
// and its launch count, test buckets and rating state belong to it, not to the player.
void Configuration::resetGame() {
  engine::log::error("********************   RESET GAME   ********************");
  store().deleteAll();
  if (Market::Store* inventory = Market::Store::Instance()) inventory->resetStore();
}

void Configuration::setTurnMode(eInputMode mode) {
  _inputMode.turnMode = mode;
  store().setInt(PreferenceKeys::TurnMode, static_cast<int>(mode));
}

void Configuration::setAccelerationMode(eInputMode mode) {
  _inputMode.accelerateMode = mode;
  store().setInt(PreferenceKeys::AccelerationMode, static_cast<int>(mode));
}

void Configuration::setPlayerCarType(ePlayerCarType type) {
  _playerCarType = type;
  store().setInt(PreferenceKeys::PlayerCar, static_cast<int>(type));
}

void Configuration::setIndexCarSelected(int index) { store().setInt(PreferenceKeys::IndexCarSelection, index); }
int Configuration::getIndexCarSelect() const {
  return storedInRange(PreferenceKeys::IndexCarSelection, 0, kLastCar, 0);
}

std::string Configuration::colorKey(ePlayerCarType type) {
  return "PlayerCarColor_" + std::to_string(static_cast<int>(type));
}

int Configuration::getPlayerCarColor(ePlayerCarType type) const { return store().getInt(colorKey(type), 0); }
void Configuration::setPlayerCarColor(ePlayerCarType type, int IdColor) { store().setInt(colorKey(type), IdColor); }

eCamara Configuration::getCamara() const {
  return static_cast<eCamara>(storedInRange(PreferenceKeys::Camara, 0, kLastCamara, kDefaultCamara));
}
void Configuration::setCamara(eCamara camara) { store().setInt(PreferenceKeys::Camara, static_cast<int>(camara)); }

int Configuration::getBestScore() const { return store().getInt(PreferenceKeys::BestScore, 0); }
void Configuration::setBestScore(int score) { store().setInt(PreferenceKeys::BestScore, score); }

void Configuration::setInputSelectionShowed() { store().setInt(PreferenceKeys::InputSelection, 1); }
bool Configuration::getInputSelectionShowed() const { return store().getInt(PreferenceKeys::InputSelection, 0) == 1; }

void Configuration::changeSound() {
  _soundEnabled = !_soundEnabled;
  store().setInt(PreferenceKeys::Sound, _soundEnabled ? 1 : 0);
}

void Configuration::changeMusic() {
  _musicEnabled = !_musicEnabled;
  store().setInt(PreferenceKeys::Music, _musicEnabled ? 1 : 0);
}

void Configuration::changeFrameRate() {
  const auto* choice = std::find(std::begin(kFrameRateChoices), std::end(kFrameRateChoices), _frameRate);
  // A rate of the player's own making (typed into the file) goes back to the first choice.
  const bool last = choice == std::end(kFrameRateChoices) || choice + 1 == std::end(kFrameRateChoices);
  _frameRate = last ? kFrameRateChoices[0] : choice[1];
  store().setInt(PreferenceKeys::FrameRate, _frameRate);
}

bool Configuration::hasLeaderboardServer() const {
  return !store().getString(PreferenceKeys::LeaderboardServer).empty();
}

bool Configuration::getOnlineBoards() const { return store().getInt(PreferenceKeys::OnlineBoards, 1) == 1; }

void Configuration::changeOnlineBoards() { store().setInt(PreferenceKeys::OnlineBoards, getOnlineBoards() ? 0 : 1); }

bool Configuration::getLoginLeaderboardShowed() const {
  return store().getInt(PreferenceKeys::LoginLeaderboardShowed, 0) == 1;
}
void Configuration::setLoginLeaderboardShowed() { store().setInt(PreferenceKeys::LoginLeaderboardShowed, 1); }

float Configuration::scaleXFactorFor(int width, int height) {
  if (width <= 0 || height <= 0) return 1.0f;
  const float factor = 0.6f / (static_cast<float>(height) / static_cast<float>(width));
  return std::clamp(factor, 0.5f, 2.0f);
}

float Configuration::getScaleXFactor() const {
  const engine::Screen& screen = engine::screen();
  return scaleXFactorFor(screen.width, screen.height);
}

void Configuration::loadIngame() {
  if (getInputSelectionShowed()) {
    engine::world().loadScene(_nightMode ? SceneNames::SceneInGameNight : SceneNames::SceneInGame);
  } else {
    engine::world().loadScene(SceneNames::SceneInputSelection);
  }
}
