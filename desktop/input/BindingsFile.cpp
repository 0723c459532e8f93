/*
 * Turns the text of a bindings file into changes to a table that already holds the defaults. The
 * parser takes one line at a time, replaces the entry of the action it names, and notes which line
 * did so. Once the whole text is read, the conflict pass runs over the keys and then over the
 * buttons, using those line numbers to settle which action gives way. Problems are gathered as
 * strings and parsing goes on; the function that reads from disk logs them.
 */
#include "desktop/input/BindingsFile.h"

#include <array>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace desktop {
namespace {

constexpr std::string_view kPadPrefix = "pad:";

// The result is a view into `text`, so the caller's string must outlive it. Dropping '\r' matters
// because getline splits on '\n' alone, and a file with CRLF endings would otherwise leave it on
// the last name of each line.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Bytes of the file as the log may show them: control bytes escaped, never raw.
std::string printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Plain char may be signed: a byte such as 0xC3 would then be negative, pass the test below
    // 0x20 and index kHex out of range. As it is, bytes from 0x80 up go through unchanged, which
    // keeps UTF-8 text readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      // High half first: 0x1b gives 1 and then 11, so the log shows \x1b.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// Actions that one key may not hold together: what acts on the run's screen, and what
// acts on a screen of buttons. Paging is the arrows' way on the garage, before the
// focus's, so that pair shares its keys by design.
const std::array<std::set<std::string_view>, 2> kOneScreen = {
    std::set<std::string_view>{"left", "right", "accelerate", "brake", "nitro", "horn", "camera", "pause", "back"},
    std::set<std::string_view>{"focus_up", "focus_down", "focus_left", "focus_right", "press", "page_left",
                               "page_right", "pause", "back"}};
bool sharesByDesign(std::string_view a, std::string_view b) {
  const auto pair = [&](std::string_view x, std::string_view y) { return (a == x && b == y) || (a == y && b == x); };
  return pair("focus_left", "page_left") || pair("focus_right", "page_right");
}

// Two actions clash only when one set holds both. "left" and "focus_left" appear in no common set,
// so both may hold the same arrow, while "pause" and "back" are in both sets and clash with every
// other action listed.
bool conflict(std::string_view a, std::string_view b) {
  if (sharesByDesign(a, b)) return false;
  for (const auto& screen : kOneScreen) {
    if (screen.count(a) && screen.count(b)) return true;
  }
  return false;
}

template <class Input>
std::string inputName(Input input) {
  if constexpr (std::is_same_v<Input, SDL_Keycode>) {
    return SDL_GetKeyName(input);
  } else {
    // SDL returns null for a button it has no name for, and a std::string must not be built from
    // null.
    const char* name = SDL_GameControllerGetStringForButton(input);
    return std::string(kPadPrefix) + (name ? name : "?");
  }
}

// A key or button that the file gave to two actions that act on one screen is taken
// from the one its file set later, so that one press never does two things; the rest
// applies. An action left with nothing gets its defaults back.
template <class Input>
void resolveConflicts(const std::string& fileName, BindingTable& table, const BindingTable& defaults,
                      const std::map<std::string, int, std::less<>>& lineOf, std::vector<Input> ActionInputs::*inputs,
                      std::vector<std::string>& reports) {
  // 0 stands for an action the file did not set. Real lines count from 1, so a default ranks as
  // earlier than anything in the file.
  const auto line = [&](const std::string& action) {
    const auto found = lineOf.find(action);
    return found == lineOf.end() ? 0 : found->second;
  };
  for (auto first = table.begin(); first != table.end(); ++first) {
    for (auto second = std::next(first); second != table.end(); ++second) {
      // A pair is looked at only if the file set at least one of the two; clashes within the
      // defaults themselves are left alone.
      if (!conflict(first->first, second->first) || (!line(first->first) && !line(second->first))) continue;
      const auto [keeper, loser] =
          line(first->first) > line(second->first) ? std::pair{second, first} : std::pair{first, second};
      std::vector<Input>& lost = loser->second.*inputs;
      const std::vector<Input>& kept = keeper->second.*inputs;
      for (auto it = lost.begin(); it != lost.end();) {
        if (std::find(kept.begin(), kept.end(), *it) == kept.end()) {
          ++it;
          continue;
        }
        reports.push_back(fileName + ":" + std::to_string(line(loser->first)) + ": '" + inputName(*it) +
                          "' is bound to both '" + keeper->first + "' and '" + loser->first +
                          "', which act on the same screen; '" + loser->first + "' goes without it");
        // erase returns the element after the removed one, so the iterator advances here or at
        // ++it, never both.
        it = lost.erase(it);
      }
      // Both lists are checked, whichever one this pass is working on: an action that lost its
      // last key but still has a pad button can be used and stays as it is.
      if (loser->second.keys.empty() && loser->second.buttons.empty()) {
        // at() finds every action, because parsing only replaces entries of the table `defaults`
        // was copied from and never adds one.
        loser->second = defaults.at(loser->first);
        reports.push_back(fileName + ":" + std::to_string(line(loser->first)) + ": '" + loser->first +
                          "' is left with no key or button; keeping its defaults");
      }
    }
  }
}

std::string actionList(const BindingTable& table) {
  std::string list;
  for (const auto& [action, inputs] : table) list += (list.empty() ? "" : ", ") + action;
  return list;
}

}  // namespace

std::vector<std::string> applyBindingsFile(const std::string& fileName, std::string_view text, BindingTable& table) {
  std::vector<std::string> reports;
  // Copied before the first line is applied, since `table` is overwritten in place and the
  // conflict pass needs the untouched values.
  const BindingTable defaults = table;
  std::map<std::string, int, std::less<>> lineOf;  // the line that set each action
  // Editors on some systems start a text file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  std::istringstream lines{std::string(text)};
  for (std::string rawLine; std::getline(lines, rawLine);) {
    ++lineNumber;
    std::string_view line = rawLine;
    // Without a '#', find gives npos and substr keeps the whole line. The cut comes wherever '#'
    // stands, so that character cannot be written as a key name.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
    // Only the first '=' separates, so "press = =" binds the key named "=".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      reports.push_back(where + "expected 'action = key, key, pad:button', got '" + printable(line) + "'");
      continue;
    }
    const std::string_view action = trimmed(line.substr(0, equals));
    const auto entry = table.find(action);
    if (entry == table.end()) {
      reports.push_back(where + "unknown action '" + printable(action) + "'; expected one of: " + actionList(table));
      continue;
    }
    ActionInputs inputs;
    std::string_view rest = line.substr(equals + 1);
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const std::string name{trimmed(rest.substr(0, comma))};
      // After the last name `rest` becomes empty and ends the loop. Doubled or trailing commas
      // yield empty names, which are skipped without a report.
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      if (name.empty()) continue;
      if (name.rfind(kPadPrefix, 0) == 0) {
        const auto button = SDL_GameControllerGetButtonFromString(name.substr(kPadPrefix.size()).c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
          reports.push_back(where + "unknown controller button '" + printable(name) +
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
        reports.push_back(where + "unknown key '" + printable(name) +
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
    // The entry is replaced whole, not merged: "accelerate = W" also drops the default pad button.
    // If an action appears twice, the later usable line wins and its number is the one remembered.
    entry->second = std::move(inputs);
    lineOf[entry->first] = lineNumber;
  }
  // Runs after the loop because a later line may still replace an earlier one; checking sooner
  // could take away inputs over a clash that the finished table does not have.
  resolveConflicts(fileName, table, defaults, lineOf, &ActionInputs::keys, reports);
  resolveConflicts(fileName, table, defaults, lineOf, &ActionInputs::buttons, reports);
  return reports;
}

BindingTable bindingsFromFile(const std::string& path, BindingTable defaults) {
  std::error_code missing;
  // With the error_code overload a failed check does not throw but returns false, so it is treated
  // like an absent file: defaults, and no warning.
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
