/*
 * Turns touches, tilt and the back key into the player car's input once a frame. While the run is
 * in play, update() has leerTouch() set the Touch flags from the controls under the fingers;
 * actualizarEjes() and leerAcelerometro() then derive ejeX and ejeY, so they have to come after
 * it. Outside play the axes are zeroed but still sent, which leaves the car with neutral input.
 * The same update also fades the crash overlay.
 */
#include "game/hud/HUD.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "game/common/ButtonNames.h"
#include "game/common/Common.h"
#include "game/common/Configuration.h"
#include "game/common/GuiTouch.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"
#include "game/world/CameraController.h"
#include "game/world/WorldLookup.h"

namespace {
// A touch that begins is tested with a shorter ray than one that is held, so a control between 10
// and 20 units away reacts only to the later phases.
constexpr float kBeganRayLength = 10;
constexpr float kHeldRayLength = 20;
constexpr float kTiltDeadZone = 0.1f;
constexpr float kTiltGain = 3;
constexpr float kGlassFadePerSecond = 0.5f;

void showLayout(const engine::Ref<engine::GameObject>& layout, bool shown) {
  if (layout) layout->setActive(shown);
}
}  // namespace

void HUD::start() {
  gameObject().transform().setLocalScale({Configuration::Instance().getScaleXFactor(), 1, 1});
  TouchAccelerate = TouchBrake = TouchTurnLeft = TouchTurnRight = TouchHorn = TouchNitro = false;
  ejeX = ejeY = 0;
  _guiCamera = GuiTouch::guiCamera();
  _game = world_lookup::findGame();
  init();
}

void HUD::init() {
  showLayout(Input1, false);
  showLayout(Input2, false);
  showLayout(Input3, false);
  setCrashGlass(false);
  switch (Common::inputSchemeOf(Configuration::Instance().getInputMode())) {
    case 1: showLayout(Input1, true); break;
    case 2: showLayout(Input2, true); break;
    case 3: showLayout(Input3, true); break;
    // A scheme outside 1 to 3 leaves all three layouts hidden.
    default: break;
  }
}

void HUD::setCrashGlass(bool show) {
  if (_CrashGlass) _CrashGlass->gameObject().setActive(show);
}

void HUD::update() {
  // Cleared before the state is looked at, so a control held when the run stops does not stay
  // pressed through the pause.
  TouchAccelerate = TouchBrake = TouchTurnLeft = TouchTurnRight = TouchHorn = TouchNitro = false;
  if (!_game || _game->getGameState() != eGameState::play) {
    ejeX = ejeY = 0;
    // The back key pauses the countdown too, as leaving the window does: a player who
    // resumed by mistake need not wait for the run to start to stop it again.
    if (_game && _game->getGameState() == eGameState::begin && engine::input().backKeyDown()) {
      _game->setGameState(eGameState::pause);
      return;
    }
  } else {
    leerTouch();
    actualizarEjes();
    leerAcelerometro();
  }

  // Looked up again each frame, so a player car that is replaced or missing needs no special
  // handling; without one the input is simply not sent.
  engine::GameObject* playerCar = _game ? _game->getPlayerCar() : nullptr;
  car = playerCar ? playerCar->getComponent<CarController>() : nullptr;
  if (car) {
    CarController::Inputer& inputer = car->getInputer();
    inputer.SetAxis(ejeY, ejeX);
    // The horn is only raised here and nothing in this class lowers it, whereas nitro is written
    // both ways each frame.
    if (TouchHorn) inputer.horn = true;
    inputer.SetNitro(TouchNitro);
  }

  if (_CrashGlass && _CrashGlass->gameObject().activeSelf()) {
    engine::vec4& colour = _CrashGlass->color;
    // At 0.5 per second a fully opaque glass is gone after about two seconds. Alpha goes back to 1
    // once the object is hidden, so the next setCrashGlass(true) starts opaque again.
    colour.a -= kGlassFadePerSecond * engine::time().deltaTime();
    if (colour.a < 0) {
      _CrashGlass->gameObject().setActive(false);
      colour.a = 1;
    }
  }
}

bool HUD::leerTouch() {
  if (engine::input().backKeyDown() && _game) {
    _game->setGameState(eGameState::pause);
    // The change of state can take this screen away, so the touches are not read once its object
    // is no longer alive.
    if (!gameObject().alive()) return false;
  }
  for (const engine::Touch& touch : engine::input().touches()) {
    const bool began = touch.phase == engine::TouchPhase::Began;
    engine::GameObject* control = hitControl(touch, began ? kBeganRayLength : kHeldRayLength);
    if (!control) continue;
    // Every phase other than Began counts as held. Pedals and arrows thus act from the report
    // after the first contact, while horn, camera and pause act once per touch.
    if (began) {
      pressControl(control->name());
    } else {
      holdControl(control->name());
    }
    // The pause button may have taken this screen away.
    if (!gameObject().alive()) return false;
  }
  // actualizarEjes() lets accelerate win over brake, so automatic throttle must be withheld while
  // the brake is held or the car could not brake.
  if (Configuration::Instance().getInputMode().accelerateMode == eInputMode::accelerateAutomatic && !TouchBrake) {
    TouchAccelerate = true;
  }
  return TouchAccelerate || TouchBrake || TouchTurnRight || TouchTurnLeft;
}

engine::GameObject* HUD::hitControl(const engine::Touch& touch, float length) const {
  return _guiCamera ? GuiTouch::objectAt(*_guiCamera, touch.position, length, Layer) : nullptr;
}

void HUD::holdControl(const std::string& name) {
  if (name == ButtonNames::InRun::btn_accelerate || name == ButtonNames::InRun::area_accelerate) {
    TouchAccelerate = true;
  } else if (name == ButtonNames::InRun::btn_brake || name == ButtonNames::InRun::area_brake) {
    TouchBrake = true;
  } else if (name == ButtonNames::InRun::btn_left || name == ButtonNames::InRun::area_turn_left) {
    TouchTurnLeft = true;
  } else if (name == ButtonNames::InRun::btn_right || name == ButtonNames::InRun::area_turn_right) {
    TouchTurnRight = true;
  } else if (name == ButtonNames::InRun::btn_nitro) {
    TouchNitro = true;
    // Nitro implies throttle, so with the brake held as well ejeY still becomes +1.
    TouchAccelerate = true;
  }
}

void HUD::pressControl(const std::string& name) {
  if (name == ButtonNames::InRun::btn_horn) {
    TouchHorn = true;
  } else if (name == ButtonNames::InRun::btn_camara) {
    if (auto* camera = world_lookup::findMainCamera()) camera->changeCamera();
  } else if (name == ButtonNames::InRun::btn_pause) {
    if (_game) _game->setGameState(eGameState::pause);
  }
}

void HUD::actualizarEjes() {
  ejeY = TouchAccelerate ? 1.0f : (TouchBrake ? -1.0f : 0.0f);
  // With tilt steering ejeX is left alone here, as leerAcelerometro() writes it next. With touch
  // steering, right wins when both sides are held.
  if (Configuration::Instance().getInputMode().turnMode != eInputMode::turnAccelerometer) {
    ejeX = TouchTurnRight ? 1.0f : (TouchTurnLeft ? -1.0f : 0.0f);
  }
}

bool HUD::leerAcelerometro() {
  if (Configuration::Instance().getInputMode().turnMode != eInputMode::turnAccelerometer) return false;
  const float a = engine::input().acceleration().x;
  const float v = std::fabs(a) > kTiltDeadZone ? kTiltGain * a : 0.0f;
  // Dividing by the larger of |v| and 1 limits the result to -1..1 and keeps the sign. A tilt of
  // 0.05 is in the dead zone and gives 0, 0.2 gives 0.6, and 0.5 gives 1.5 / 1.5 = 1.
  ejeX = v / std::max(std::fabs(v), 1.0f);
  return true;
}
