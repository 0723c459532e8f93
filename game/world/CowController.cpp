/*
 * Takes a cow from waiting to walking to being hit. start() picks a side of the road and a
 * heading; update() then uses the distance along z to the player's car to remove the cow, leave it
 * idle or move it. Collisions only set flags, which update() acts on in a later pass. A hit by the
 * player comes first and replaces walking with the flight to the camera, while a cow hit by
 * traffic keeps walking as it tips over.
 */
#include "game/world/CowController.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "game/common/ObjectNames.h"
#include "game/hud/HUD.h"
#include "game/run/Game.h"
#include "game/world/CameraController.h"
#include "game/world/WorldLookup.h"

namespace {
constexpr float kBorradoDetras = -80;       // a cow this far behind the player goes
constexpr float kDistanciaDespertar = 800;  // the cow waits until the player is this close
constexpr float kVelocidadVuelo = 30;       // units per second towards the camera
constexpr float kVelocidadPaso = 2;         // walking speed
constexpr float kBajada = 0.05f;            // per frame, while above the ground
constexpr float kLlegada = 0.0000000001f;   // squared distance that counts as arrived
}  // namespace

void CowController::start() {
  _game = world_lookup::findGame();
  _camara = world_lookup::findMainCamera();

  const float z = transform().position().z;
  float yaw = 0;
  if (engine::random().range(1, 3) == 1) {
    transform().setPosition(engine::vec3{28, 0, z});
    _AIzq = false;
    // Yaw 270 leads straight across towards -x, and smaller angles slant back towards the
    // approaching player; 90 to 135 on the other side does the same towards +x.
    yaw = static_cast<float>(engine::random().range(215, 270));
  } else {
    transform().setPosition(engine::vec3{-8, 0, z});
    _AIzq = true;
    yaw = static_cast<float>(engine::random().range(90, 135));
  }
  transform().setEulerAngles(engine::vec3{0, yaw, 0});
}

void CowController::update() {
  if (!_game) return;
  const engine::GameObject* car = _game->getPlayerCar();
  if (!car) return;

  // Positive while the cow is ahead: with the car at z 1000, a cow at 920 gives -80 and is
  // removed.
  const float dz = transform().position().z - car->transform().position().z;
  if (dz <= kBorradoDetras) {
    engine::world().destroy(gameObject());
    return;
  }
  // Comes before the hit handling, so a cow beyond this distance stays still even if it has been
  // hit.
  if (dz > kDistanciaDespertar) return;

  if (CollisionOn) {
    flyToCamera();
    return;
  }
  walk();
  if (CollisionOn2) topple();
}

// Relies on update() having checked _game, which is used here without another test.
void CowController::flyToCamera() {
  transform().rotate(engine::vec3{2.5f, 5, 0});
  if (!_camara) return;
  const engine::vec3 target = _camara->transform().position();
  const engine::vec3 from = transform().position();
  const float step = kVelocidadVuelo * engine::time().deltaTime();
  // The last step lands exactly on the camera instead of overshooting it, and a zero distance is
  // never normalized. At 60 frames per second a step is 0.5, so a cow 0.3 away arrives at once.
  const engine::vec3 to = glm::distance(from, target) <= step ? target : from + glm::normalize(target - from) * step;
  transform().setPosition(to);

  const engine::vec3 left = target - to;
  // The limit is so small that in practice only the exact landing above meets it. YaRoto keeps the
  // glass from being cracked twice should this run again before the cow is gone.
  if (glm::dot(left, left) < kLlegada && !YaRoto) {
    if (HUD* hud = _game->getHud()) hud->setCrashGlass(true);
    YaRoto = true;
    engine::world().destroy(gameObject());
  }
}

void CowController::walk() {
  const engine::vec3 at = transform().position();
  if (at.y > 0) {
    // Along the world's axis, so that a tilted cow still sinks straight down; once at or below 0
    // it is set to exactly 0.
    transform().translate(engine::vec3{0, -kBajada, 0}, engine::Space::World);
  } else {
    transform().setPosition(engine::vec3{at.x, 0, at.z});
  }
  transform().translate(engine::vec3{0, 0, kVelocidadPaso * engine::time().deltaTime()});
}

void CowController::topple() {
  // About one degree per frame, so tipping over takes roughly 90 frames.
  if (transform().eulerAngles().z <= 90) transform().rotate(engine::vec3{0, 0.1f, 1});
}

void CowController::onCollisionEnter(const engine::Collision& collision) {
  if (const engine::GameObject* other = collision.gameObject()) hitBy(*other);
}

// Neither flag is ever cleared, so a hit is final; a cow already toppled by traffic can still be
// struck by the player and then flies. Objects with other tags have no effect.
void CowController::hitBy(const engine::GameObject& other) {
  if (other.compareTag(ObjectTags::PlayerCar)) {
    if (_animator) _animator->setTrigger("Cow Trigger");
    CollisionOn = true;
  } else if (other.compareTag(ObjectTags::IACar)) {
    engine::log::info("IACARCHOCO");
    if (_animator) _animator->setTrigger("Cow Trigger");
    CollisionOn2 = true;
  }
}
