#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"

namespace {
constexpr float cNitroForceBonus = 200;
constexpr float cNitroRPMBonus = 1000;
// The nitro sound starts only from (near) silence and with enough level to be heard burning.
constexpr float cNitroSoundSilentVolume = 0.02f;
constexpr float cNitroSoundMinLevel = 3;
}  // namespace

void CarController::Nitro::init(Game& game) { _game = game; }

float CarController::Nitro::getNivelNitro() const { return _game ? _game->getNitro() : 0; }

void CarController::Nitro::SetNitro(float val) {
  if (!_game) return;
  if (val >= 0 && _game->getNitro() >= MaxNitro) return;
  // Only the sign matters: a burn always takes the fixed consumption.
  if (val < 0) val = -ConsumoNitro;
  NivelNitro = val;
  _game->setNitro(val);
}

void CarController::Nitro::ExecNitro(Engine& engine) {
  if (!_game || _game->getNitro() < 0) return;
  NitroOn = true;
  engine.force(cNitroForceBonus);
  engine.setmaxRPM(cNitroRPMBonus);
  engine::GameObject* soundObject = _game->AudioSourceNitro.get();
  engine::AudioSource* sound = soundObject ? soundObject->getComponent<engine::AudioSource>() : nullptr;
  if (sound && sound->volume <= cNitroSoundSilentVolume && _game->getNitro() > cNitroSoundMinLevel) {
    _game->playBackNitroSound();
  }
}

void CarController::Nitro::BackNitro(Engine& engine) {
  NitroOn = false;
  engine.force(-cNitroForceBonus);
  engine.setmaxRPM(-cNitroRPMBonus);
}
