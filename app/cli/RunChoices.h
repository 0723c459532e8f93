#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/common/GameEnums.h"

// The highest car type a run can be given.
inline constexpr int kLastCarType = static_cast<int>(ePlayerCarType::MaxCars) - 1;

// What a run starts from: given on the command line (each by the option "--" and its
// name), kept by a recording and given back by its replay.
struct RunChoices {
  std::uint64_t seed = 1;
  std::string scene;                // straight into this scene, with the choices below
  std::optional<std::string> mode;  // "oneway", "twoway", "race"
  bool night = false;
  std::optional<int> car;  // the car type, 0..kLastCarType
  bool offline = false;    // the internet reads as unreachable
};

// One run choice as a recording spells it: `name value` on a line of its own.
struct RunChoiceField {
  const char* name;
  const char* valueForm;  // for messages: "N", "true|false", ...
  // The value as one word; nothing when the choice was not made, and the line is left out.
  std::optional<std::string> (*write)(const RunChoices& choices);
  // Sets the choice from one word; says why when the word is not a value of it.
  std::optional<std::string> (*read)(const std::string& word, RunChoices& choices);
};

// Every member of RunChoices, in the order a recording lists them: a new run choice is
// a member above and a row of this table.
std::span<const RunChoiceField> runChoiceFields();
