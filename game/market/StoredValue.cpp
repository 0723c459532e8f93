/*
 * Converts floats, 32-bit integers and flags to the strings kept in JSON nodes, and back again.
 * The Read functions parse text and give nothing for malformed input, Member fetches a string out
 * of a node, and the Or and Check functions combine the two. The Or functions hide a bad member
 * behind the fallback while the Check functions describe it, so a caller that wants damage
 * reported has to check a node before applying it. No state is held between calls.
 */
#include "game/market/StoredValue.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Market {

namespace {
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes no leading '+', which other writers may put there.
std::string_view withoutPlus(std::string_view text) {
  // A sign after the plus keeps it in place, so "+-5" still fails to parse instead of reading as
  // -5. A lone "+" stays too and is refused later.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

std::string quoted(const char* name) { return std::string("\"") + name + "\""; }
}  // namespace

std::string StoredValue::Text(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0"
  char buffer[128];
  // Fixed notation keeps ordinary amounts free of exponents, so 1250000 does not become
  // "1.25e+06". From 1e15 up the general form takes over and may use an exponent, which ReadFloat
  // also accepts.
  const auto format =
      std::isfinite(value) && std::fabs(value) < 1e15f ? std::chars_format::fixed : std::chars_format::general;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, result.ptr);
}

std::string StoredValue::Text(std::int32_t value) { return std::to_string(value); }

std::string StoredValue::Text(bool value) { return value ? "True" : "False"; }

std::optional<float> StoredValue::ReadFloat(std::string_view text) {
  text = withoutPlus(trimmed(text));
  float value = 0.0f;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars stops at the first character it can't use and still reports success, so the end
  // pointer must be compared: "12abc" would otherwise read as 12. It also accepts "inf" and "nan",
  // which the finite test turns away.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> StoredValue::ReadInt(std::string_view text) {
  text = withoutPlus(trimmed(text));
  std::int32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses "5.0" as well, since parsing stops at the point.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> StoredValue::ReadBool(std::string_view text) {
  text = trimmed(text);
  const auto is = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      // Lowers ASCII letters by hand to stay independent of the locale; the words passed in must
      // therefore be lower case.
      const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
      if (c != word[i]) return false;
    }
    return true;
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return std::nullopt;
}

const std::string* StoredValue::Member(const nlohmann::ordered_json& node, const char* name) {
  if (!node.is_object()) return nullptr;
  const auto found = node.find(name);
  if (found == node.end() || !found->is_string()) return nullptr;
  // The pointer leads into the node itself, so it is valid only while the node lives and this
  // member is unchanged.
  return found->get_ptr<const std::string*>();
}

float StoredValue::FloatOr(const nlohmann::ordered_json& node, const char* name, float fallback) {
  const std::string* text = Member(node, name);
  return text ? ReadFloat(*text).value_or(fallback) : fallback;
}

std::int32_t StoredValue::IntOr(const nlohmann::ordered_json& node, const char* name, std::int32_t fallback) {
  const std::string* text = Member(node, name);
  return text ? ReadInt(*text).value_or(fallback) : fallback;
}

bool StoredValue::BoolOr(const nlohmann::ordered_json& node, const char* name, bool fallback) {
  const std::string* text = Member(node, name);
  return text ? ReadBool(*text).value_or(fallback) : fallback;
}

std::string StoredValue::CheckAmount(const nlohmann::ordered_json& node, const char* name) {
  if (!node.contains(name)) return {};
  const std::string* text = Member(node, name);
  if (!text) return quoted(name) + " is not a string";
  const auto value = ReadFloat(*text);
  if (!value) return quoted(name) + " is not a number";
  // Both ends are allowed. NaN can't slip past these comparisons because ReadFloat has already
  // refused it.
  if (*value < 0.0f || *value > cMaxAmount) return quoted(name) + " is out of range (0 to 1e12)";
  return {};
}

std::string StoredValue::CheckBool(const nlohmann::ordered_json& node, const char* name) {
  if (!node.contains(name)) return {};
  const std::string* text = Member(node, name);
  if (!text) return quoted(name) + " is not a string";
  if (!ReadBool(*text)) return quoted(name) + " is neither True nor False";
  return {};
}

std::string StoredValue::CheckInt(const nlohmann::ordered_json& node, const char* name, std::int32_t fallback,
                                  std::int32_t min, std::int32_t max) {
  // An absent member is tested through its fallback, not waved through: with fallback 0 and a
  // range of 3..3, a node without the member is reported as "must be 3".
  std::int32_t value = fallback;
  if (node.contains(name)) {
    const std::string* text = Member(node, name);
    if (!text) return quoted(name) + " is not a string";
    const auto read = ReadInt(*text);
    if (!read) return quoted(name) + " is not an integer";
    value = *read;
  }
  if (value >= min && value <= max) return {};
  if (min == max) return quoted(name) + " must be " + std::to_string(min);
  return quoted(name) + " must be in " + std::to_string(min) + ".." + std::to_string(max);
}

}  // namespace Market
