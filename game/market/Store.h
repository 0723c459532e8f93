#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/GameEnums.h"
#include "game/market/Currency.h"
#include "game/market/ITransaction.h"
#include "game/market/Ticket.h"
#include "game/market/TicketCar.h"
#include "game/market/TicketCarUpgrade.h"

namespace Market {

// The one inventory of the game: currencies and tickets, look-ups, coin purchases,
// and the progress file, read once at start and rewritten after every change. Lives
// from the start-up scene to the end of the program; records it hands out stay valid
// as long as it does.
class Store : public engine::Component {
 public:
  enum class LocationSource : std::int32_t { Internal = 0, External = 1 };

  // A directory where a progress file may be found.
  class Location {
   public:
    Location(std::string path, LocationSource source) : path(std::move(path)), source(source) {}
    const std::string& Path() const { return path; }
    LocationSource Source() const { return source; }

   private:
    std::string path;
    LocationSource source;
  };

  // --- configuration, filled by the content before the creation hooks run ------
  std::vector<std::unique_ptr<TicketCarUpgrade>> m_upgrades;  // every upgrade line of every car
  std::vector<std::unique_ptr<TicketCar>> m_cars;             // every car
  std::string m_filePath;                                     // the progress file's name
  std::string m_key;                                          // check value written into the file
  std::vector<std::unique_ptr<Currency>> m_currencies;        // the coins first
  std::vector<std::unique_ptr<Ticket>> m_items;               // plain items and packs

  // The store, or none before one was created.
  static Store* Instance();

  const std::string& FilePath() const { return m_filePath; }
  const std::string& Key() const { return m_key; }
  // The stock of the first currency; 0 when there is none.
  float Coins() const;
  void setCoins(float coins);
  void GainCoins(float coins);
  std::chrono::local_seconds RewardDate() const { return m_rewardDate; }
  bool Initialized() const { return m_initialized; }

  // --- look-ups: the first match, or none --------------------------------------
  Currency* FindCoin() const;
  Currency* FindCurrency(const std::string& id) const;
  Ticket* FindTicket(const std::string& id) const;
  template <class T>
  T* FindTicket(const std::string& id) const {
    return dynamic_cast<T*>(FindTicket(id));
  }
  TicketCar* FindCarTicket(ePlayerCarType carType) const;
  TicketCarUpgrade* FindUpgradeTicket(ePlayerCarType car, eUpgradeType upgradeType) const;

  // --- counting: whether anything was done -------------------------------------
  bool Give(Currency* currency, float quantity);
  bool Give(const std::string& id, float quantity);
  bool Give(Ticket* ticket, float quantity);
  bool Take(Ticket* ticket, float quantity);
  bool Take(Currency* currency, float quantity);
  bool Enough(const Currency* currency, float quantity) const;
  bool Equip(Ticket* ticket);
  bool Unequip(Ticket* ticket);
  bool IsEquipped(const Ticket* ticket) const;

  // --- purchases ----------------------------------------------------------------
  // Runs the transaction and saves when it succeeds; false only when there is none.
  bool Buy(ITransaction* transaction);
  // Coin purchases of the car selection screen; the caller reads the counts after.
  void buyCar(TicketCar* carTicket);
  void buyCarUpgrade(TicketCarUpgrade* upgradeTicket);
  // No upgrades, cars, tickets or coins; saved at once.
  void resetStore();

  // Reads the progress file (see getFileLocation) into the records. A file that cannot
  // be used is logged as an error and kept aside; the last good copy is read in its
  // place, or, when there is none, what can be read of the damaged file. What was
  // recovered is saved at once.
  void Read();
  // Writes the progress file into the persistent data directory, replacing it
  // atomically, after keeping the file there as the last good copy. False when the
  // progress is not on disk: a failed write keeps the previous file and logs an error.
  bool Save();
  // The latest save did not reach the disk.
  bool lastSaveFailed() const { return m_saveFailed; }

  // The progress file to read: the save location when it holds a file, so that a
  // copy left in an older directory never hides a newer save; otherwise the first
  // candidate directory that holds one; empty when none does.
  std::string getFileLocation() const;
  std::string savePath() const;
  // Where the last good progress file is kept.
  std::string backupPath() const;

  void awake() override;

 protected:
  // Builds the ticket list, sets the reward date to now and reads the file.
  virtual void Initialize();

  // Candidate directories of the progress file, in search order.
  std::vector<Location> locations;

 private:
  bool hasFileName() const;
  std::vector<Currency*> currencyList() const;
  // What is wrong with the file at `path` (empty when it can be applied as it is);
  // `document` holds whatever of it parsed.
  std::string load(const std::string& path, nlohmann::ordered_json& document) const;
  void apply(const nlohmann::ordered_json& document);
  void keepAside(const std::string& path, const std::string& problem);
  bool restoreLastGoodCopy();
  void salvage(const std::string& path, nlohmann::ordered_json& document);

  static engine::Ref<Store> s_instance;

  std::vector<Ticket*> m_tickets;  // items, then upgrades, then cars
  std::chrono::local_seconds m_rewardDate{};
  bool m_initialized = false;
  bool m_saveFailed = false;
  // The file at the save path is one this program read whole or wrote, so it may
  // become the last good copy.
  bool m_fileIsGood = false;
  // A damaged file that could be neither moved nor copied aside: never saved over.
  bool m_keepDamagedFile = false;
  TransactionHandler m_onBought{[this](ITransaction&) { Save(); }};
};

}  // namespace Market
