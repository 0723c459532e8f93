/*
 * Keeps the player's tickets and currencies, changes their counts, runs purchases and carries it
 * all to and from the progress file. The first store to awake becomes the instance, lists the
 * places a file may be in, gathers its tickets and reads the file. A sound file is applied whole;
 * a damaged one is put aside, then the backup is tried, and after that whatever can be salvaged.
 * Changes to counts stay in memory until Save. Two flags link reading and saving: m_fileIsGood
 * lets Save refresh the backup, and m_keepDamagedFile stops it from writing over a damaged file.
 */
#include "game/market/Store.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/common/Logger.h"
#include "game/market/DateTimeText.h"
#include "game/market/ProgressFile.h"
#include "game/market/StoredValue.h"
#include "game/market/TransactionCar.h"
#include "game/market/TransactionUpgrade.h"

namespace Market {

engine::Ref<Store> Store::s_instance;

namespace {
constexpr const char* kTag = "Store";
// Directory names under /mnt that awake turns into candidate places for the progress file.
const char* const kExternalCards[] = {"ext_card", "external_sd", "ext_sd", "external", "extSdCard", "externalSdCard"};
}  // namespace

Store* Store::Instance() { return s_instance.get(); }

void Store::awake() {
  // Cleared first so that a second awake does not list the places twice. Their order matters, as
  // getFileLocation takes the first one that holds a file.
  locations.clear();
  for (const char* card : kExternalCards) {
    locations.emplace_back(
        std::string("/mnt/") + card + "/Android/data/" + engine::Application::kIdentifier + "/files/",
        LocationSource::External);
  }
  locations.emplace_back(engine::application().persistentDataPath(), LocationSource::Internal);
  locations.emplace_back(engine::application().internalFilesPath(), LocationSource::Internal);
  Logger::Log(kTag, "Store created", logType::debug);
  // A later store removes its own object and leaves before Initialize, so it neither replaces the
  // instance nor reads the file.
  if (Store* existing = Instance(); existing && existing != this) {
    engine::world().destroy(gameObject());
    return;
  }
  s_instance = this;
  engine::world().markSurvivesSceneLoad(gameObject());
  // Comes last because Initialize reads the file, which needs the locations filled in above.
  Initialize();
}

void Store::Initialize() {
  // m_tickets only borrows pointers from the three lists that hold the tickets, so it must be
  // rebuilt whenever one of those changes. Its order, items then upgrades then cars, is also the
  // order in the file.
  m_tickets.clear();
  for (const auto& item : m_items) m_tickets.push_back(item.get());
  for (const auto& upgrade : m_upgrades) m_tickets.push_back(upgrade.get());
  for (const auto& car : m_cars) m_tickets.push_back(car.get());
  // Stands when there is no file to read, and serves as the fallback date if a damaged file has to
  // be salvaged.
  m_rewardDate = DateTimeText::Now();
  // Must be set before Read, which does nothing without it; so does the Save that ends a recovery.
  m_initialized = true;
  Read();
}

// --- properties ------------------------------------------------------------------

float Store::Coins() const { return m_currencies.empty() ? 0.0f : m_currencies.front()->Stock(); }

// Without any currency this does nothing, and Coins reads 0.
void Store::setCoins(float coins) {
  if (!m_currencies.empty()) m_currencies.front()->setStock(coins);
}

// Changes the stock in memory only; the gain reaches the file with the next Save.
void Store::GainCoins(float coins) { setCoins(Coins() + coins); }

// --- look-ups ----------------------------------------------------------------------

Currency* Store::FindCoin() const { return FindCurrency("coin"); }

Currency* Store::FindCurrency(const std::string& id) const {
  for (const auto& currency : m_currencies) {
    if (currency->Id() == id) return currency.get();
  }
  return nullptr;
}

// Searches items, upgrades and cars alike; should two share an identifier, the first in that order
// is found.
Ticket* Store::FindTicket(const std::string& id) const {
  for (Ticket* ticket : m_tickets) {
    if (ticket->Id() == id) return ticket;
  }
  return nullptr;
}

TicketCar* Store::FindCarTicket(ePlayerCarType carType) const {
  for (const auto& car : m_cars) {
    if (car->carType() == carType) return car.get();
  }
  return nullptr;
}

TicketCarUpgrade* Store::FindUpgradeTicket(ePlayerCarType car, eUpgradeType upgradeType) const {
  for (const auto& upgrade : m_upgrades) {
    if (upgrade->carType() == car && upgrade->upgradeType() == upgradeType) return upgrade.get();
  }
  return nullptr;
}

// --- counting ----------------------------------------------------------------------

bool Store::Give(Currency* currency, float quantity) {
  if (!currency) return false;
  currency->setStock(currency->Stock() + quantity);
  return true;
}

bool Store::Give(const std::string& id, float quantity) {
  // Tickets are tried first, so an identifier used by both a ticket and a currency goes to the
  // ticket.
  if (Ticket* ticket = FindTicket(id)) return Give(ticket, quantity);
  if (Currency* currency = FindCurrency(id)) return Give(currency, quantity);
  return false;
}

bool Store::Give(Ticket* ticket, float quantity) {
  // A quantity of 0 counts as a failure for a ticket, while the currency overload accepts it.
  if (!ticket || quantity == 0.0f) return false;
  ticket->setQuantity(ticket->Quantity() + quantity);
  return true;
}

bool Store::Take(Ticket* ticket, float quantity) {
  // Refuses the whole request instead of taking what is there: 3 from a count of 2 returns false
  // and leaves 2, while 2 from 2 leaves 0.
  if (!ticket || quantity == 0.0f || quantity > ticket->Quantity()) return false;
  ticket->setQuantity(ticket->Quantity() - quantity);
  return true;
}

bool Store::Take(Currency* currency, float quantity) {
  if (!currency || quantity > currency->Stock()) return false;
  currency->setStock(currency->Stock() - quantity);
  return true;
}

// Uses the same limit as Take, so an exact match is enough; no currency means no.
bool Store::Enough(const Currency* currency, float quantity) const { return currency && quantity <= currency->Stock(); }

bool Store::Equip(Ticket* ticket) {
  // A ticket must be owned to be equipped, whereas Unequip asks only whether it is equipped now.
  if (!ticket || ticket->Quantity() <= 0.0f) return false;
  ticket->setEquipped(true);
  return true;
}

bool Store::Unequip(Ticket* ticket) {
  if (!ticket || !ticket->Equipped()) return false;
  ticket->setEquipped(false);
  return true;
}

// Looks at the count as well as the flag, since Take can bring the count to 0 without calling
// setEquipped.
bool Store::IsEquipped(const Ticket* ticket) const { return ticket && ticket->Quantity() > 0.0f && ticket->Equipped(); }

// --- purchases -----------------------------------------------------------------------

bool Store::Buy(ITransaction* transaction) {
  if (!transaction) return false;
  // Added before the run because Success is raised from inside Excecute; a handler added
  // afterwards would miss it.
  transaction->Success().add(m_onBought);
  // The result is not passed on: Buy returns true once the transaction has run, even if it was
  // refused. Callers learn the outcome from Success and Fail.
  transaction->Excecute();
  return true;
}

void Store::buyCar(TicketCar* carTicket) {
  // Lives only for this call, so a handler must not keep a pointer to it. The save below follows a
  // refused purchase too.
  TransactionCar transaction(carTicket, FindCoin());
  Buy(&transaction);
  Save();
}

void Store::buyCarUpgrade(TicketCarUpgrade* upgradeTicket) {
  // Saved again after Buy: the level rises only once the Success handlers have run.
  TransactionUpgrade transaction(upgradeTicket, FindCoin());
  Buy(&transaction);
  Save();
}

void Store::resetStore() {
  for (const auto& upgrade : m_upgrades) {
    upgrade->setUpgradeLevel(0);
    upgrade->setQuantity(0.0f);
  }
  for (const auto& car : m_cars) car->setQuantity(0.0f);
  // Covers the plain items; m_tickets holds the upgrades and cars as well, so their counts are set
  // to 0 a second time.
  for (Ticket* ticket : m_tickets) ticket->setQuantity(0.0f);
  // Other currencies and the reward date keep their values.
  if (Currency* coin = FindCoin()) coin->setStock(0.0f);
  engine::log::info("ENTRO AL RESET");
  Save();
}

// --- the progress file -------------------------------------------------------------------

std::string Store::savePath() const {
  // Save writes only here, wherever the file was read from.
  return engine::files::join(engine::application().persistentDataPath(), m_filePath);
}

std::string Store::getFileLocation() const {
  // The file that Save writes comes before any other, so an older copy elsewhere cannot win over
  // it. The remaining places matter only until the first save has put a file here.
  if (const std::string saved = savePath(); engine::files::exists(saved)) return saved;
  for (const Location& location : locations) {
    const std::string path = engine::files::join(location.Path(), m_filePath);
    if (engine::files::exists(path)) return path;
  }
  return {};
}

std::vector<Currency*> Store::currencyList() const {
  std::vector<Currency*> list;
  // Borrowed pointers in the form ProgressFile takes, valid while m_currencies stays as it is.
  list.reserve(m_currencies.size());
  for (const auto& currency : m_currencies) list.push_back(currency.get());
  return list;
}

bool Store::hasFileName() const {
  // Without a name the "file" would be the data directory itself.
  if (!m_filePath.empty()) return true;
  engine::log::error("Store: no progress file name is configured; progress is neither read nor saved");
  return false;
}

std::string Store::backupPath() const { return savePath() + ".backup"; }

void Store::Read() {
  if (!m_initialized || !hasFileName()) return;
  // Left by saves that were killed; nobody else writes here while the program runs.
  engine::files::removeStaleTemporaries(savePath());
  engine::files::removeStaleTemporaries(backupPath());
  const std::string path = getFileLocation();
  Logger::Log(kTag, "Read from path: " + (path.empty() ? std::string("EMPTY!") : path), logType::debug);
  // With no file the tickets and currencies keep the values they already have.
  if (path.empty()) return;

  nlohmann::ordered_json document;
  const std::string problem = load(path, document);
  if (problem.empty()) {
    apply(document);
    // A file found in another place does not count: there is then nothing at the save path to copy
    // to the backup.
    m_fileIsGood = path == savePath();
    return;
  }
  // Has to come before the recovery, which ends in a Save to the same path and would otherwise
  // write over the damaged file.
  keepAside(path, problem);
  // The document still holds whatever load could parse, and the backup is loaded into a document
  // of its own, so salvage gets the damaged content intact.
  if (!restoreLastGoodCopy()) salvage(path, document);
}

std::string Store::load(const std::string& path, nlohmann::ordered_json& document) const {
  // Tested before reading, so that something other than a plain file is never opened as progress.
  if (std::string odd = engine::files::notPlainFile(path); !odd.empty()) return odd;
  const auto text = engine::files::readWhole(path, ProgressFile::cMaxBytes);
  if (!text) return "it cannot be read or is too large";
  std::string problem = ProgressFile::Parse(*text, document);
  // On a failed check the document stays filled, and salvage relies on that.
  if (problem.empty()) problem = ProgressFile::Check(document, m_key, currencyList(), m_tickets);
  return problem;
}

void Store::apply(const nlohmann::ordered_json& document) {
  // The document must have passed Check or come out of Salvage: the parsed date is dereferenced
  // without a test.
  m_rewardDate = *DateTimeText::Parse(document["Reward Date"].get_ref<const std::string&>());
  if (const auto section = document.find("Currencies"); section != document.end()) {
    for (const auto& currency : m_currencies) {
      const auto entry = section->find(currency->Id());
      // Null tells the record that the file has no entry for it. If the whole section is missing,
      // Parse is not called at all.
      currency->Parse(entry == section->end() ? nullptr : &*entry);
    }
  }
  if (const auto section = document.find("Tickets"); section != document.end()) {
    for (Ticket* ticket : m_tickets) {
      const auto entry = section->find(ticket->Id());
      ticket->Parse(entry == section->end() ? nullptr : &*entry);
      engine::log::info("PRUEBA TIKER: " + ticket->Id() + " | equipped: " + StoredValue::Text(ticket->Equipped()));
    }
  }
}

void Store::keepAside(const std::string& path, const std::string& problem) {
  // Kept, not deleted: the player's progress may still be in there.
  const std::string aside = engine::files::setAside(path);
  // Saving is blocked only when the damaged file could not be put aside and lies at the save path;
  // a bad file elsewhere is in no danger from Save.
  m_keepDamagedFile = aside.empty() && path == savePath();
  engine::log::error("Store: the progress file " + path + " cannot be used (" + problem + "); " +
                     (aside.empty() ? std::string("it could be neither moved nor copied aside, so it is not saved over")
                                    : "it is kept as " + aside));
}

bool Store::restoreLastGoodCopy() {
  const std::string backup = backupPath();
  if (!engine::files::exists(backup)) return false;
  nlohmann::ordered_json document;
  // The backup goes through the same checks as the main file, so nothing of it is applied unless
  // all of it is sound.
  if (const std::string problem = load(backup, document); !problem.empty()) {
    engine::log::warning("Store: the last good copy " + backup + " cannot be used either (" + problem + ")");
    return false;
  }
  apply(document);
  engine::log::warning("Store: the progress was restored from the last good copy " + backup);
  // Puts a sound file back at the save path for the next start. The restored progress stays in
  // force even if this save fails.
  Save();
  return true;
}

void Store::salvage(const std::string& path, nlohmann::ordered_json& document) {
  // m_rewardDate still holds the time set in Initialize, and its formatted text replaces a date
  // that cannot be read.
  if (!ProgressFile::Salvage(document, m_key, DateTimeText::Format(m_rewardDate), currencyList(), m_tickets)) {
    engine::log::error("Store: nothing of " + path +
                       " can be read and there is no good copy; the progress starts afresh");
    return;
  }
  apply(document);
  engine::log::warning("Store: there is no good copy of the progress; what could be read of " + path + " was applied");
  Save();
}

bool Store::Save() {
  // Before Initialize the progress has not been read, so writing now could replace the player's
  // file with starting values. Reported as true because there is nothing to save yet.
  if (!m_initialized) return true;
  if (!hasFileName()) return false;
  const std::string path = savePath();
  if (m_keepDamagedFile) {
    engine::log::error("Store: the progress is not saved: " + path + " is damaged and could not be kept aside");
    m_saveFailed = true;
    return false;
  }
  // The full text is composed before any file is touched.
  const std::string text = ProgressFile::Compose(m_key, m_rewardDate, currencyList(), m_tickets);
  Logger::Log(kTag, "Save to path: " + path, logType::debug);
  // Receives the reason from both steps below. The copy has to precede the write, which replaces
  // the content being copied; a failed copy only warns and the save goes on.
  std::string why;
  // The file there now is the last good copy, should this one be damaged later.
  if (m_fileIsGood && !engine::files::copyAtomically(path, backupPath(), &why)) {
    engine::log::warning("Store: the last good copy could not be kept (" + why + ")");
  }
  m_saveFailed = !engine::files::writeAtomically(path, text, &why);
  if (m_saveFailed) {
    engine::log::error("Store: the progress could not be saved to " + path + " (" + why +
                       "); the previous file is kept");
    return false;
  }
  // From here on the next Save may copy this file to the backup. Starting with the flag unset, a
  // first save writes A and makes no copy; the second copies A to the backup and then writes B.
  m_fileIsGood = true;
  return true;
}

}  // namespace Market
