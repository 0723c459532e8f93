#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Market {

// The text forms of the progress file's leaves: every value is a JSON string, numbers
// in the plain form of a 32-bit float, flags "True" / "False". The forms do not follow
// the user's locale, so a file reads back the same on every machine.
class StoredValue {
 public:
  StoredValue() = delete;

  // Largest amount a stock or quantity may hold in a file; nobody earns this much by
  // playing, so anything larger was edited or damaged.
  static constexpr float cMaxAmount = 1e12f;

  // Whole numbers without a decimal part ("1250000"), otherwise the shortest text
  // that reads back to the same float.
  static std::string Text(float value);
  static std::string Text(std::int32_t value);
  static std::string Text(bool value);

  // Plain decimal and exponent forms, surrounding blanks allowed; none for anything
  // else, including infinities and values beyond a float.
  static std::optional<float> ReadFloat(std::string_view text);
  // Decimal integer text within 32 bits.
  static std::optional<std::int32_t> ReadInt(std::string_view text);
  // "true" / "false" in any letter case.
  static std::optional<bool> ReadBool(std::string_view text);

  // The string member `name` of `node`; none when it is absent or not a string.
  static const std::string* Member(const nlohmann::ordered_json& node, const char* name);

  // Lenient reads for applying a node: absent or unreadable gives the fallback.
  static float FloatOr(const nlohmann::ordered_json& node, const char* name, float fallback);
  static std::int32_t IntOr(const nlohmann::ordered_json& node, const char* name, std::int32_t fallback);
  static bool BoolOr(const nlohmann::ordered_json& node, const char* name, bool fallback);

  // Strict checks for a node read from a file: an absent member passes (it reads as
  // the fallback); a present one must be a string of the right form. Each returns
  // what is wrong, or empty text.
  static std::string CheckAmount(const nlohmann::ordered_json& node, const char* name);
  static std::string CheckBool(const nlohmann::ordered_json& node, const char* name);
  // The value read (absent reads `fallback`) must lie in min..max.
  static std::string CheckInt(const nlohmann::ordered_json& node, const char* name, std::int32_t fallback,
                              std::int32_t min, std::int32_t max);
};

}  // namespace Market
