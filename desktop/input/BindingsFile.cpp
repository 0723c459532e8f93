#include "desktop/input/BindingsFile.h"

#include <filesystem>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace desktop {
namespace {

constexpr std::string_view kPadPrefix = "pad:";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string actionList(const BindingTable& table) {
  std::string list;
  for (const auto& [action, inputs] : table) list += (list.empty() ? "" : ", ") + action;
  return list;
}

}  // namespace

std::vector<std::string> applyBindingsFile(const std::string& fileName, std::string_view text, BindingTable& table) {
  std::vector<std::string> reports;
  int lineNumber = 0;
  std::istringstream lines{std::string(text)};
  for (std::string rawLine; std::getline(lines, rawLine);) {
    ++lineNumber;
    std::string_view line = rawLine;
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      reports.push_back(where + "expected 'action = key, key, pad:button', got '" + std::string(line) + "'");
      continue;
    }
    const std::string_view action = trimmed(line.substr(0, equals));
    const auto entry = table.find(action);
    if (entry == table.end()) {
      reports.push_back(where + "unknown action '" + std::string(action) + "'; expected one of: " + actionList(table));
      continue;
    }
    ActionInputs inputs;
    std::string_view rest = line.substr(equals + 1);
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const std::string name{trimmed(rest.substr(0, comma))};
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      if (name.empty()) continue;
      if (name.rfind(kPadPrefix, 0) == 0) {
        const auto button = SDL_GameControllerGetButtonFromString(name.substr(kPadPrefix.size()).c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
          reports.push_back(where + "unknown controller button '" + name +
                            "'; expected pad:a, pad:b, pad:x, pad:y, pad:back, pad:start, pad:leftshoulder, "
                            "pad:rightshoulder, pad:leftstick, pad:rightstick, pad:dpup, pad:dpdown, pad:dpleft "
                            "or pad:dpright");
        } else {
          inputs.buttons.push_back(button);
        }
        continue;
      }
      const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
      if (key == SDLK_UNKNOWN) {
        reports.push_back(where + "unknown key '" + name +
                          "'; expected a key name such as Up, W, Space, Return, Escape, Left Shift or Keypad 8");
      } else {
        inputs.keys.push_back(key);
      }
    }
    // A line that names nothing usable keeps the defaults: an action nothing can press
    // would leave the game unplayable.
    if (inputs.keys.empty() && inputs.buttons.empty()) {
      reports.push_back(where + "no usable key or button for '" + std::string(action) + "'; keeping its defaults");
      continue;
    }
    entry->second = std::move(inputs);
  }
  return reports;
}

BindingTable bindingsFromFile(const std::string& path, BindingTable defaults) {
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return defaults;
  constexpr std::size_t kLargestBindingsFile = 64 * 1024;
  const auto text = engine::files::readWhole(path, kLargestBindingsFile);
  if (!text) {
    engine::log::warning("Controls: " + path + " cannot be read (or is over 64 KiB); the default keys apply");
    return defaults;
  }
  for (const std::string& report : applyBindingsFile(path, *text, defaults)) {
    engine::log::warning("Controls: " + report);
  }
  return defaults;
}

}  // namespace desktop
