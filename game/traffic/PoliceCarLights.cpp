#include "game/traffic/PoliceCarLights.h"

void PoliceCarLights::onEnable() {
  startTask(flash(_TopRed));
  startTask(flash(_TopBlue));
}

void PoliceCarLights::onDisable() { stopAllTasks(); }

engine::Task PoliceCarLights::flash(engine::Ref<engine::Light> light) {
  // A quick ramp of flashes up to 30, half a second's glow at 12, a fifth of a second dark.
  auto set = [&light](float intensity) {
    if (light) light->intensity = intensity;
  };
  while (enabled()) {
    set(0);
    co_await engine::waitSeconds(0.2f);
    for (int i = 0; i <= 6; ++i) {
      set(5.0f * static_cast<float>(i));
      co_await engine::waitSeconds(0.01f);
      set(2.0f * static_cast<float>(i));
      co_await engine::waitSeconds(i == 6 ? 0.5f : 0.04f);
    }
  }
}
