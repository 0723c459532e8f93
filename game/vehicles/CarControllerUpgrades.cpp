/*
 * Works out the engine, brake and handling figures from a stored base value and an upgrade level.
 * Engine figures are multiplied by a factor, while brakes and handling gain a fixed amount per
 * step. Upgrading changes only the level and leaves the base alone, so setting a level twice does
 * not compound. For each part the current, next and maximum level use the same scale and can be
 * compared directly.
 */
#include "game/common/Common.h"
#include "game/vehicles/CarController.h"

namespace {

// Linear in the level; level 0 gives exactly 1, so an engine without upgrades keeps its base
// figures.
float upgradeFactor(int level) { return 1 + level * Common::cCoeficienteUpgrade; }

// The level a purchase would give: one more, but never past full upgrade.
int nextUpgradeLevel(int level) { return level >= Common::cMaxUpgrade ? Common::cMaxUpgrade : level + 1; }

}  // namespace

float CarController::Engine::maxRPM() const { return _maxRPM * upgradeFactor(upgradeLevel); }
float CarController::Engine::force() const { return _force * upgradeFactor(upgradeLevel); }
// Adds to the base instead of replacing it: repeated calls accumulate, and force() then scales the
// whole sum by the upgrade factor.
void CarController::Engine::force(float v) { _force += v; }
void CarController::Engine::setmaxRPM(float v) { _maxRPM += v; }
void CarController::Engine::upgrade(int level) { upgradeLevel = level; }
float CarController::Engine::getLevel() const { return _maxRPM * upgradeFactor(upgradeLevel) * 0.01f; }
float CarController::Engine::getMaxLevel() const { return _maxRPM * upgradeFactor(Common::cMaxUpgrade) * 0.01f; }
// At full upgrade this equals getMaxLevel(), since the next level stops at the maximum.
float CarController::Engine::getNextLevel() const {
  return _maxRPM * upgradeFactor(nextUpgradeLevel(upgradeLevel)) * 0.01f;
}

// Brakes and handling gain a fixed 2.5 per upgrade step rather than a factor.
namespace {
constexpr float cStepPerUpgrade = 2.5f;
}

float CarController::BreakSystem::breakForce() const { return _breakForce + upgradeLevel * cStepPerUpgrade; }
void CarController::BreakSystem::upgrade(int level) { upgradeLevel = level; }
float CarController::BreakSystem::getLevel() const { return breakForce(); }
float CarController::BreakSystem::getMaxLevel() const { return _breakForce + Common::cMaxUpgrade * cStepPerUpgrade; }
// A base of 20 at level 2, with the maximum above that, gives 20 + 3 * 2.5 = 27.5.
float CarController::BreakSystem::getNextLevel() const {
  return _breakForce + nextUpgradeLevel(upgradeLevel) * cStepPerUpgrade;
}

float CarController::Handling::handlingForce() const { return _handlingForce + upgradeLevel * cStepPerUpgrade; }
void CarController::Handling::upgrade(int level) { upgradeLevel = level; }
float CarController::Handling::getLevel() const { return handlingForce(); }
float CarController::Handling::getMaxLevel() const { return _handlingForce + Common::cMaxUpgrade * cStepPerUpgrade; }
float CarController::Handling::getNextLevel() const {
  return _handlingForce + nextUpgradeLevel(upgradeLevel) * cStepPerUpgrade;
}
