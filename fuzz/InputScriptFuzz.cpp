// Feeds arbitrary input scripts to the script reader and plays what it accepts: a
// script is either refused with a line-numbered message or played without a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/replay/InputScript.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStandardErrorEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptAction> actions;
  try {
    actions = parseInputScript(fuzz_support::textOf(data, size), "fuzz.txt");
  } catch (const InputScriptError& error) {
    if (std::string(error.what()).rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    return 0;
  }
  // Times may be large (a hold may even end at infinity, never) but are always numbers.
  for (const ScriptAction& action : actions) {
    if (std::isnan(action.at)) __builtin_trap();
  }

  // Some controls are on the screen, others are not.
  ScriptPlayer player(std::move(actions), [](const std::string& control) -> std::optional<engine::vec2> {
    if (control.size() % 2 == 0) return std::nullopt;
    return engine::vec2{static_cast<float>(control.size()), 10.0f};
  });
  engine::Input input;
  constexpr int kFrames = 600;  // the first ten seconds
  for (int frame = 0; frame < kFrames && !player.finished(); ++frame) {
    player.apply(frame / 60.0, input);
    input.beginFrame();
  }
  return 0;
}
