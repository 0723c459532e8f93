/*
 * Turns the player's records into the text of the progress file and judges or repairs such text
 * when it is read back. Compose writes; on the way in Parse makes a document, Check decides
 * whether all of it can be applied, and Salvage reworks one that Check refused. What a valid entry
 * is stays with the records: the helpers here only call their Node and Check. Problems come back
 * as text, with empty text for success, and the records themselves are not changed.
 */
#include "game/market/ProgressFile.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonNesting.h"
#include "game/market/Currency.h"
#include "game/market/DateTimeText.h"
#include "game/market/Ticket.h"

namespace Market {

namespace {
using Json = nlohmann::ordered_json;

// Empty text counts as blank too, since there is nothing in it to find.
bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Checks every record's entry in `section`, naming the first one that is wrong.
template <class Record>
std::string checkSection(const Json& document, const char* section, const std::vector<Record*>& records) {
  const auto found = document.find(section);
  // A missing section passes, and so does a record without an entry further down; only what is
  // present is judged.
  if (found == document.end()) return {};
  if (!found->is_object()) return std::string("\"") + section + "\" is not an object";
  for (const Record* record : records) {
    const auto entry = found->find(record->Id());
    if (entry == found->end()) continue;
    const std::string where = std::string(section) + "." + record->Id();
    if (!entry->is_object()) return where + " is not an object";
    if (std::string problem = record->Check(*entry); !problem.empty()) return where + ": " + problem;
  }
  return {};
}
// The record's entry with every member that it cannot take left out (or, where
// leaving it out would change what the record is, set to the record's own value).
template <class Record>
Json salvageEntry(const Record& record, const Json& entry) {
  // The record's own node supplies both the list of members to look for and sound values to test
  // each of them against.
  const Json own = record.Node();
  Json kept = Json::object();
  for (const auto& [name, ownValue] : own.items()) {
    if (entry.is_object() && entry.contains(name)) {
      // Only one member comes from the file at a time, so a refusal can be blamed on that member
      // and the others are still kept.
      Json trial = own;
      trial[name] = entry[name];
      if (record.Check(trial).empty()) {
        kept[name] = entry[name];
        continue;
      }
    }
    // For a currency, whose node has only "Stock", this leaves an empty object: if Check takes
    // that, a bad "Stock" is dropped, otherwise the currency's present stock is written in its
    // place.
    Json without = own;
    without.erase(name);
    if (!record.Check(without).empty()) kept[name] = ownValue;
  }
  return kept;
}

template <class Record>
void salvageSection(Json& document, const char* section, const std::vector<Record*>& records) {
  const auto found = document.find(section);
  if (found == document.end()) return;
  // Built apart, because the entries are still being read from the old section. Entries that
  // belong to no record are lost, and a section that is not an object becomes an empty one.
  Json kept = Json::object();
  if (found->is_object()) {
    for (const Record* record : records) {
      const auto entry = found->find(record->Id());
      if (entry != found->end()) kept[record->Id()] = salvageEntry(*record, *entry);
    }
  }
  *found = std::move(kept);
}
}  // namespace

std::string ProgressFile::Compose(const std::string& key, std::chrono::local_seconds rewardDate,
                                  const std::vector<Currency*>& currencies, const std::vector<Ticket*>& tickets) {
  Json document = Json::object();
  document["Key"] = key;
  document["Reward Date"] = DateTimeText::Format(rewardDate);
  // This reference must be finished with before "Tickets" is added: ordered_json keeps its members
  // in a vector, so a new key can move them and leave the reference dangling.
  Json& currencyNodes = document["Currencies"] = Json::object();
  for (const Currency* currency : currencies) currencyNodes[currency->Id()] = currency->Node();
  Json& ticketNodes = document["Tickets"] = Json::object();
  for (const Ticket* ticket : tickets) ticketNodes[ticket->Id()] = ticket->Node();
  // Bytes that are not valid UTF-8 are replaced; with the default handler dump would throw and
  // nothing would be saved.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string ProgressFile::Parse(std::string_view text, Json& document) {
  if (blank(text)) return "it is empty";
  // Measured on the raw text, so that one nested deeper than cMaxDepth does not reach the parser.
  if (engine::jsonNestingDepth(text) > cMaxDepth) return "it is nested too deeply";
  // With exceptions turned off a syntax error yields a discarded value, which is not an object, so
  // Salvage turns it down as well.
  document = Json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return "it is not valid JSON in UTF-8";
  return {};
}

std::string ProgressFile::Check(const Json& document, const std::string& key, const std::vector<Currency*>& currencies,
                                const std::vector<Ticket*>& tickets) {
  if (!document.is_object()) return "it is not a JSON object";
  const auto storedKey = document.find("Key");
  // The type is tested before get_ref, which throws when the value is not a string; the date below
  // follows the same order.
  if (storedKey == document.end() || !storedKey->is_string() || storedKey->get_ref<const std::string&>() != key) {
    return "its \"Key\" is not this game's";
  }
  const auto date = document.find("Reward Date");
  if (date == document.end() || !date->is_string() || !DateTimeText::Parse(date->get_ref<const std::string&>())) {
    return "its \"Reward Date\" cannot be read as a date and time";
  }
  if (std::string problem = checkSection(document, "Currencies", currencies); !problem.empty()) return problem;
  return checkSection(document, "Tickets", tickets);
}

bool ProgressFile::Salvage(Json& document, const std::string& key, const std::string& fallbackDate,
                           const std::vector<Currency*>& currencies, const std::vector<Ticket*>& tickets) {
  // Both refusals come before the first change, which is what leaves the document untouched when
  // the result is false.
  if (!document.is_object()) return false;
  const auto storedKey = document.find("Key");
  // Another game's file, or one without the check value, is not this player's progress.
  if (storedKey == document.end() || !storedKey->is_string() || storedKey->get_ref<const std::string&>() != key) {
    return false;
  }
  const auto date = document.find("Reward Date");
  if (date == document.end() || !date->is_string() || !DateTimeText::Parse(date->get_ref<const std::string&>())) {
    // The caller must pass a date that DateTimeText can parse, because Store::apply uses the
    // parsed result without testing it.
    document["Reward Date"] = fallbackDate;
  }
  salvageSection(document, "Currencies", currencies);
  salvageSection(document, "Tickets", tickets);
  return true;
}

}  // namespace Market
