#pragma once

#include <string>

// The two number formats of the game's texts, with thousands separators:
// "n0" rounds to a whole number (12,345), "n1" keeps one decimal (1,234.5).
class NumberFormat {
 public:
  NumberFormat() = delete;

  static std::string n0(double value);
  static std::string n1(double value);
};
