/*
 * Turns the state of the run into one frame's signals. read() looks up the game, its car and the
 * traffic anew, and keeps the last health and the last distances, so hits and passes are
 * differences between two calls and it must run once a frame.
 */
#include "app/hosts/RunWatch.h"

#include <algorithm>
#include <cstdint>

#include "content/vehicles/CarData.h"
#include "content/vehicles/CarLook.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/ObjectNames.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/ITrafficCarContact.h"
#include "game/world/WorldLookup.h"

namespace {

// A hit costs a tenth of the speed in health: this much is the hardest the view shows.
constexpr float kHardestHealthLoss = 20.0f;
// Traffic further off than this along the road cannot be passed this frame.
constexpr float kNearRoad = 40.0f;

float halfWidthOf(const engine::GameObject& object) {
  const auto* box = object.getComponent<engine::BoxCollider>();
  return box ? 0.5f * box->size().x * std::fabs(object.transform().lossyScale().x) : 1.0f;
}

}  // namespace

void RunWatch::forget() {
  game_ = nullptr;
  health_ = 0;
  nearMiss_.reset();
}

// The car data is read again only when the type changes; the reference returned is to that cache.
const std::vector<desktop::vec3>& RunWatch::exhaustsOf(ePlayerCarType type) {
  if (exhaustType_ != type) {
    exhaustType_ = type;
    exhausts_.clear();
    for (const content::CarRecord& record : content::loadCarData()) {
      if (record.type == type) exhausts_ = content::CarLook(record).exhausts();
    }
  }
  return exhausts_;
}

desktop::RunSignals RunWatch::read() {
  desktop::RunSignals signals;
  nearMissNow_ = false;
  const Game* game = world_lookup::findGame();
  engine::GameObject* carObject = game ? game->getPlayerCar() : nullptr;
  const auto* car = carObject ? carObject->getComponent<CarController>() : nullptr;
  if (!car) {
    forget();
    return signals;
  }
  // A new run starts from its own health, so the difference from the last run's is not taken for a
  // hit.
  if (game != game_) {
    forget();
    game_ = game;
    health_ = game->getHealth();
  }
  signals.driving = game->getGameState() == eGameState::play;
  signals.kph = car->speedometer.KPH;
  signals.nitro = car->nitro.getNitroOn();
  const float lost = health_ - game->getHealth();
  health_ = game->getHealth();
  // A loss of 10 gives 0.5, and 20 or more gives 1; regained health gives no impact.
  if (lost > 0) signals.impact = std::min(1.0f, lost / kHardestHealthLoss);

  if (const engine::GameObject* body = car->_playerCarBody.get()) {
    for (const desktop::vec3& end : exhaustsOf(car->getCarType()))
      signals.exhausts.push_back({&body->transform(), end, desktop::vec3{0, 0, -1}});
  }

  const engine::vec3 at = carObject->transform().position();
  const NearMissWatch::Player player{at.x, at.z, halfWidthOf(*carObject), car->speedometer.KPH};
  std::vector<NearMissWatch::Car> traffic;
  for (engine::GameObject* other : engine::world().findAllWithTag(ObjectTags::IACar)) {
    const engine::vec3 p = other->transform().position();
    if (std::fabs(p.z - at.z) > kNearRoad) continue;
    const auto* contact = other->getComponent<ITrafficCarContact>();
    traffic.push_back({reinterpret_cast<std::uintptr_t>(other), p.x, p.z, halfWidthOf(*other),
                       contact && contact->getPlayerCarCollision()});
  }
  // Stepped even when not driving, so that the distances are current once play goes on.
  const int side = nearMiss_.step(player, traffic);
  if (signals.driving && side != 0) {
    signals.nearMiss = side;
    nearMissNow_ = true;
  }
  return signals;
}
