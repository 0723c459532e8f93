/*
 * Places the camera behind the player's car from the active preset, with a short sideways shake
 * after a crash. update() sets an absolute position, so the nitro jitter, which is added to the
 * current position, lasts only until the next update. Pitch has two writers: update() restores the
 * preset's value unless _cameraInNitro is set, and the field-of-view fade sets that flag while it
 * tilts the camera itself.
 */
#include "game/world/CameraController.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/common/Configuration.h"
#include "game/run/Game.h"
#include "game/world/WorldLookup.h"

namespace {

constexpr float kAmplitudPorKph = 0.001f;  // a crash at 100 KPH shakes by 0.1
constexpr float kPasoJitter = 0.05f;
constexpr float kPasoVista = 0.05f;        // field of view, degrees per frame
constexpr float kPasoInclinacion = 0.03f;  // pitch, degrees per frame

// A stored preset number outside the three presets falls back to the first.
eCamara validCamara(eCamara camara) {
  const int index = static_cast<int>(camara);
  return index >= 0 && index < static_cast<int>(eCamara::MaxCamaras) ? camara : eCamara::Camara1;
}

}  // namespace

void CameraController::start() {
  _cameraInNitro = false;
  _camaraActual = validCamara(Configuration::Instance().getCamara());
  // Half the road's width, the fixed x for presets that do not follow the car sideways.
  if (Game* game = world_lookup::findGame()) _posX = 0.5f * game->AnchoRoad;
  setPitch(preset().Inclinacion);
  _collisionTime = 0;
}

void CameraController::update() {
  const Camara& p = preset();
  if (!_cameraInNitro) setPitch(p.Inclinacion);
  if (!_playerCar) return;

  const engine::vec3 car = _playerCar->transform().position();
  float x = p.PlayerPos ? car.x : _posX;
  // May end slightly below zero, which shakeOffset() treats as no shake.
  if (_collisionTime > 0) _collisionTime -= engine::time().deltaTime();
  x += shakeOffset(_collisionTime, desplazamientoX);
  // The height comes from the preset alone, so the car's own height never moves the camera.
  transform().setPosition(engine::vec3{x, p.Altura, car.z - p.DesplazamientoZ});
}

// Swings to one side, across and back. With 0.1 s and an amplitude of 0.1 the offset is 0.1 for
// the first 0.025 s, -0.1 for the next 0.025 s and 0.1 for the last 0.05 s.
float CameraController::shakeOffset(float remaining, float amplitude) {
  if (remaining > 0.075f) return amplitude;
  if (remaining > 0.05f) return -amplitude;
  if (remaining > 0) return amplitude;
  return 0;
}

void CameraController::setPlayerCar(engine::Transform& playerCar) { _playerCar = &playerCar.gameObject(); }

void CameraController::changeCamera() {
  // The remainder wraps the last preset round to the first; the choice is stored so that the next
  // start() picks it up.
  _camaraActual = static_cast<eCamara>((static_cast<int>(_camaraActual) + 1) % static_cast<int>(eCamara::MaxCamaras));
  Configuration::Instance().setCamara(_camaraActual);
}

// A new crash during a shake restarts the time and replaces the amplitude; the two do not add up.
void CameraController::setCollision(float pFuerza) {
  _collisionTime = cColisiontime;
  desplazamientoX = pFuerza * kAmplitudPorKph;
}

// Steps right, up, left and down in slots of 0.01 s, then starts over. Time advances only while
// this is called, and long frames skip slots: a first frame of 0.0167 s lands directly in the
// upward one.
void CameraController::CameraEffectNitro() {
  timercamera += engine::time().deltaTime();
  engine::vec3 move{0};
  if (timercamera <= 0.01f) {
    move.x = kPasoJitter;
  } else if (timercamera <= 0.02f) {
    move.y = kPasoJitter;
  } else if (timercamera <= 0.03f) {
    move.x = -kPasoJitter;
  } else if (timercamera <= 0.04f) {
    move.y = -kPasoJitter;
  } else if (timercamera >= 0.05f) {
    timercamera = 0;
  }
  transform().setPosition(transform().position() + move);
}

// Moves one small step per call, so it has to be called every frame. Going from 60 to 80 degrees
// takes about 400 calls and tilts the camera by about 12 degrees.
void CameraController::CameraEffectFadeOut(bool In) {
  engine::Camera* camera = getComponent<engine::Camera>();
  if (!camera) return;
  const float pitch = transform().eulerAngles().x;  // 0..360
  if (In) {
    if (camera->fieldOfView <= cFieldOfViewNitro) {
      _cameraInNitro = true;
      camera->fieldOfView += kPasoVista;
      setPitch(pitch + kPasoInclinacion);
    }
  } else if (camera->fieldOfView > cFieldOfViewNormal) {
    camera->fieldOfView -= kPasoVista;
    setPitch(pitch - kPasoInclinacion);
  } else {
    // Cleared only once the view is back to normal; earlier, update() would snap the pitch to the
    // preset in the middle of the fade.
    _cameraInNitro = false;
  }
}

void CameraController::setPitch(float pitch) { transform().setEulerAngles(engine::vec3{pitch, 0, 0}); }
