#pragma once

#include <chrono>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Market {

class Currency;
class Ticket;

// The text of the progress file: a JSON object with "Key", "Reward Date",
// "Currencies" and "Tickets", in that order, every leaf a string. The file comes
// from outside the program, so a reading is checked whole before any of it is used.
class ProgressFile {
 public:
  ProgressFile() = delete;

  // A real file holds a few kilobytes; anything far beyond is not ours.
  static constexpr std::size_t cMaxBytes = 1u << 20;
  // The file nests three levels deep.
  static constexpr int cMaxDepth = 8;

  static std::string Compose(const std::string& key, std::chrono::local_seconds rewardDate,
                             const std::vector<Currency*>& currencies, const std::vector<Ticket*>& tickets);

  // Parses `text` into `document`; what is wrong with it (empty, too deep, not JSON or
  // not UTF-8), or empty text.
  static std::string Parse(std::string_view text, nlohmann::ordered_json& document);

  // What in a parsed file the records cannot take (a different check value, a date
  // that cannot be read, members of the wrong type, values out of range), or empty
  // text when all of it can be applied. Members that no record reads are ignored.
  static std::string Check(const nlohmann::ordered_json& document, const std::string& key,
                           const std::vector<Currency*>& currencies, const std::vector<Ticket*>& tickets);

  // Turns a damaged file of this game into one that Check accepts, keeping what can be
  // read: a member that cannot be read is left out and reads as 0 or false, except
  // where that would change which car or upgrade the record is; a date that cannot
  // be read becomes `fallbackDate`. False, with `document` unchanged, when nothing can
  // be taken: not an object, or not this game's key.
  static bool Salvage(nlohmann::ordered_json& document, const std::string& key, const std::string& fallbackDate,
                      const std::vector<Currency*>& currencies, const std::vector<Ticket*>& tickets);
};

}  // namespace Market
