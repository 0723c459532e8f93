/*
 * Turns each run choice into one word and back, through a table whose rows pair a writer with a
 * reader for the same member of RunChoices. A reader returns nothing when it takes the word and
 * otherwise the reason for refusing it. Callers reach the rows only through runChoiceFields().
 */
#include "app/cli/RunChoices.h"

#include "app/cli/WordNumber.h"

namespace {

using Why = std::optional<std::string>;

std::optional<std::string> flagText(bool value) { return value ? "true" : "false"; }

// Only the two exact lower-case words pass, the same two flagText() writes; "1" or "True" is
// refused and leaves the value as it was.
Why readFlag(const std::string& word, bool& value) {
  if (word != "true" && word != "false") return "expected true or false, got \"" + word + "\"";
  value = word == "true";
  return std::nullopt;
}

constexpr RunChoiceField kFields[] = {
    {"seed", "N", [](const RunChoices& c) -> std::optional<std::string> { return std::to_string(c.seed); },
     [](const std::string& word, RunChoices& c) -> Why {
       // The seed is unsigned, so "-1" is refused, and so is a number too large for 64 bits.
       if (!parseWordNumber(word, c.seed)) return "expected a seed, got \"" + word + "\"";
       return std::nullopt;
     }},
    {"scene", "NAME", [](const RunChoices& c) -> std::optional<std::string> { return c.scene; },
     [](const std::string& word, RunChoices& c) -> Why {
       c.scene = word;
       return std::nullopt;
     }},
    {"mode", "oneway|twoway|race", [](const RunChoices& c) { return c.mode; },
     [](const std::string& word, RunChoices& c) -> Why {
       if (word != "oneway" && word != "twoway" && word != "race")
         return "unknown mode \"" + word + "\" (oneway, twoway, race)";
       c.mode = word;
       return std::nullopt;
     }},
    {"night", "true|false", [](const RunChoices& c) { return flagText(c.night); },
     [](const std::string& word, RunChoices& c) { return readFlag(word, c.night); }},
    {"car", "N",
     [](const RunChoices& c) -> std::optional<std::string> {
       if (!c.car) return std::nullopt;
       return std::to_string(*c.car);
     },
     [](const std::string& word, RunChoices& c) -> Why {
       // Read into a local first, so that a refused word leaves the car as it was, unset included.
       int car = 0;
       if (!parseWordNumber(word, car)) return "expected a car type, got \"" + word + "\"";
       // The lower bound needs its own test, because parseWordNumber takes a minus sign and "-1"
       // gets this far.
       if (car < 0 || car > kLastCarType) return "car " + word + " is not one of 0.." + std::to_string(kLastCarType);
       c.car = car;
       return std::nullopt;
     }},
    {"offline", "true|false", [](const RunChoices& c) { return flagText(c.offline); },
     [](const std::string& word, RunChoices& c) { return readFlag(word, c.offline); }},
};

}  // namespace

std::span<const RunChoiceField> runChoiceFields() { return kFields; }
