#pragma once

#include <CLI/CLI.hpp>
#include <string>

// Option values are read strictly, so that a typing error or an unset variable stops
// the program instead of running it on something else. Numbers: the whole text is the number (an
// optional leading '+', no spaces, nothing after it), a whole number where one is
// asked for, finite, and within the option's range. What does not pass is refused,
// never wrapped round or read as 0.

// The shortest text that reads back as the same number: 900, 2.5, 1e+30.
std::string numberText(double value);

// Reads `text` into `value`; otherwise says what was expected, with a readable range
// ("a whole number from 0 to 13", "a number of 0 or more").
template <class Number>
bool readNumber(const std::string& text, Number min, Number max, Number& value, std::string* expected);

// Adds an option that sets `target` from one such number; anything else stops the
// parse with "<name> must be <expected>, not '<text>'".
template <class Number>
CLI::Option* addNumberOption(CLI::App& cli, const std::string& name, Number& target, Number min, Number max,
                             const std::string& description) {
  auto* option = cli.add_option_function<std::string>(
      name,
      [&target, name, min, max](const std::string& text) {
        std::string expected;
        if (!readNumber(text, min, max, target, &expected)) {
          throw CLI::ValidationError(name + " must be " + expected + ", not '" + text + "'");
        }
      },
      description);
  return option->type_name(std::is_integral_v<Number> ? "N" : "X");
}

// Adds an option that sets `target` from a text that must not be empty: an empty
// file or directory name would quietly mean "the default".
CLI::Option* addTextOption(CLI::App& cli, const std::string& name, std::string& target, const std::string& description);
