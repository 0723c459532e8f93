/*
 * Gathers the outcome of a run into one JSON object and condenses the state of the world into a
 * hash, so that two runs can be compared by a single string. runSummary() takes the caller's
 * facts, reads the rest from the game, the world, the store and the privacy manager, and ends with
 * stateHash(). The hash feeds numbers, names and poses through one StateHasher, where the order of
 * feeding counts as much as the values.
 */
#include "app/summary/RunSummary.h"

#include <cstring>
#include <iomanip>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"
#include "game/launch/PrivacyManager.h"
#include "game/market/Store.h"
#include "game/run/Game.h"
#include "game/vehicles/CarController.h"
#include "game/world/WorldLookup.h"

namespace {

// FNV-1a, 64 bits.
class StateHasher {
 public:
  // The xor comes before the multiplication; swapping the two would give other hashes for the same
  // state.
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the bit pattern rather than a rounded value, so the smallest drift between two runs
  // shows; 0.0 and -0.0 count as different too.
  void number(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bytes(&bits, sizeof bits);
  }
  // Callers cast to this type first: a plain int would be ambiguous between the two overloads, and
  // the cast fixes the number of bytes hashed.
  void number(std::int64_t value) { bytes(&value, sizeof value); }
  void text(const std::string& value) {
    bytes(value.data(), value.size());
    // One closing byte keeps neighbouring texts apart: "ab" then "c" hashes differently from "a"
    // then "bc".
    bytes("", 1);
  }
  void vector(const engine::vec3& v) {
    for (int i = 0; i < 3; ++i) number(v[i]);
  }
  void pose(const engine::GameObject& object) {
    text(object.name());
    number(static_cast<std::int64_t>(object.activeInHierarchy()));
    vector(object.transform().position());
    const engine::quat& r = object.transform().rotation();
    for (float part : {r.w, r.x, r.y, r.z}) number(part);
    // An object without a Rigidbody adds nothing here, not even zeros, so gaining or losing the
    // body changes the hash.
    if (const auto* body = object.getComponent<engine::Rigidbody>()) vector(body->velocity());
  }
  std::string hex() const {
    std::ostringstream out;
    // Padded to 16 digits, so a hash with leading zeros keeps the same length as the others.
    out << std::hex << std::setw(16) << std::setfill('0') << hash_;
    return out.str();
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// What the store holds at exit: the coin stock, the cars owned, and the upgrade levels
// of every car owned or upgraded, by car type.
void addProgress(nlohmann::ordered_json& summary) {
  const Market::Store* store = Market::Store::Instance();
  // Without a store the summary has none of the three progress keys, rather than empty ones.
  if (!store) return;
  summary["coins"] = store->Coins();
  nlohmann::ordered_json owned = nlohmann::ordered_json::array();
  nlohmann::ordered_json upgrades = nlohmann::ordered_json::object();
  for (const auto& car : store->m_cars) {
    const ePlayerCarType type = car->carType();
    nlohmann::ordered_json levels;
    bool upgraded = false;
    for (const auto& [key, upgrade] :
         {std::pair{"engine", eUpgradeType::Engine}, std::pair{"handling", eUpgradeType::Handling},
          std::pair{"brake", eUpgradeType::Brake}}) {
      const Market::TicketCarUpgrade* ticket = store->FindUpgradeTicket(type, upgrade);
      // A car with no ticket for an upgrade counts as level 0, so all three levels are present for
      // each car listed.
      const int level = ticket ? ticket->upgradeLevel() : 0;
      levels[key] = level;
      upgraded = upgraded || level > 0;
    }
    if (car->IsBought()) owned.push_back(static_cast<int>(type));
    // A car that is not owned but has brake level 2 appears here with engine 0, handling 0 and
    // brake 2, yet stays out of ownedCars. The type becomes a string because JSON object keys have
    // to be strings.
    if (car->IsBought() || upgraded) upgrades[std::to_string(static_cast<int>(type))] = levels;
  }
  summary["ownedCars"] = owned;
  summary["upgrades"] = upgrades;
}

// The player's privacy zone and answer in force, and whether the ads are chosen from
// their data.
nlohmann::ordered_json privacyFacts() {
  PrivacyManager* privacy = PrivacyManager::Instance();
  nlohmann::ordered_json facts;
  // With no manager the zone and the answer read as unknown, and personalisedAds below is false.
  facts["zone"] = privacyZoneName(privacy ? privacy->Zone() : services::IConsentService::Zone::Unknown);
  facts["answer"] = privacyAnswerName(privacy ? privacy->Answer() : PrivacyAnswer::Unknown);
  facts["personalisedAds"] = privacy && privacy->PersonalisedAds();
  return facts;
}

}  // namespace

// Adding, dropping or reordering anything fed in here changes the hash of the same run, which
// calls for a new kSimulationVersion. With no game in the world, only the tagged objects below are
// hashed.
std::string stateHash() {
  StateHasher h;
  if (const Game* game = world_lookup::findGame()) {
    h.number(static_cast<std::int64_t>(game->getGameState()));
    for (float value :
         {game->getScore(), game->getDistance(), game->getOppositeDistance(), game->getTimer(), game->getHealth(),
          game->getNitro(), game->getTotalHighSpeedTime(), game->getMaxHighSpeedTime()}) {
      h.number(value);
    }
    h.number(static_cast<std::int64_t>(game->getOverTakes()));
    h.number(static_cast<std::int64_t>(game->getCheckPointCount()));
    if (const engine::GameObject* car = game->getPlayerCar()) h.pose(*car);
  }
  for (const char* tag : {ObjectTags::IACarRace, ObjectTags::IACar, ObjectTags::Road}) {
    // The tag goes in even when no object carries it, which marks where each group starts.
    h.text(tag);
    // Objects are hashed in the order the world returns them, so that order has to be the same
    // from run to run for the hashes to agree.
    for (const engine::GameObject* object : engine::world().findAllWithTag(tag)) h.pose(*object);
  }
  return h.hex();
}

// Keys come out in the order they are set here. Those that depend on a game are left out when
// there is none, so a reader has to expect them missing rather than null.
nlohmann::ordered_json runSummary(const RunFacts& facts) {
  nlohmann::ordered_json summary;
  const Game* game = world_lookup::findGame();
  const Configuration& configuration = Configuration::Instance();
  summary["scene"] = facts.scene;
  if (game) {
    summary["mode"] = gameModeName(game->getGameMode());
    summary["night"] = configuration.getNightMode();
    summary["car"] = static_cast<int>(game->getPlayerCarType());
  }
  summary["seed"] = facts.seed;
  summary["frames"] = facts.frames;
  summary["seconds"] = facts.seconds;
  // The game is tested a second time only to keep the seed, frames and seconds between its two
  // groups of keys.
  if (game) {
    summary["state"] = gameStateName(game->getGameState());
    summary["score"] = game->getScore();
    summary["distance"] = game->getDistance();
    summary["oppositeDistance"] = game->getOppositeDistance();
    summary["overtakes"] = game->getOverTakes();
    summary["checkpoints"] = game->getCheckPointCount();
    summary["totalHighSpeedTime"] = game->getTotalHighSpeedTime();
    summary["maxHighSpeedTime"] = game->getMaxHighSpeedTime();
    summary["health"] = game->getHealth();
    summary["nitro"] = game->getNitro();
    summary["timer"] = game->getTimer();
    summary["earnedCoins"] = game->getEarnedCoins();
    summary["sequence"] = game->GetSecuencia();
    if (const engine::GameObject* car = game->getPlayerCar()) {
      const engine::vec3 p = car->transform().position();
      // The braces make a JSON array of three numbers, x, y and z.
      summary["carPosition"] = {p.x, p.y, p.z};
      if (const auto* controller = car->getComponent<CarController>()) summary["kph"] = controller->speedometer.KPH;
    }
    summary["roadPieces"] = engine::world().findAllWithTag(ObjectTags::Road).size();
    summary["trafficCars"] = game->getIACarsActive();
  }
  summary["missedControls"] = facts.missedControls;
  summary["leaderboardOpened"] = facts.leaderboardOpened;
  summary["leaderboards"] = facts.leaderboards;
  summary["reported"] = facts.reported;
  summary["activeScene"] = engine::world().activeSceneName();
  summary["scenes"] = facts.scenes;
  addProgress(summary);
  summary["openedURLs"] = engine::application().openedURLs();
  summary["privacy"] = privacyFacts();
  // Hashes the world as it stands at this call, so the summary has to be taken before the scene is
  // torn down or changed.
  summary["stateHash"] = stateHash();
  return summary;
}
