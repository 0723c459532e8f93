/*
 * Loads the ad settings from the local cache, counts the launch and then asks the configuration
 * server for newer values. Initialize starts this sequence, so the cached values are in force
 * while ConnectToQkServer waits for its reply. An accepted reply goes to LoadRemoteConfig, which
 * updates the fields and the cache in one batch and derives the priority lists from them. Poster
 * carries work back to the main thread and drops it if the manager has gone.
 */
#include "game/ads/QKAdsManager.h"

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/ads/AdsServerAddress.h"
#include "game/ads/DeviceLanguage.h"
#include "game/ads/UrlEncode.h"
#include "services/interfaces/ServiceLocator.h"

namespace {

// The server's text goes to the log as it came, but with control characters shown as
// codes, so that it cannot forge log lines.
std::string printable(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  // The bytes must be unsigned: as negative values, those above 0x7F would pass the test below
  // 0x20 and index kHex out of range. UTF-8 text therefore stays as it is.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      // High half first, then low half: a line feed, 0x0A, is shown as \x0A.
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

// The reply's cache writes, into one batch of the settings cache.
class BatchCache : public QkReplyParser::Cache {
 public:
  // Uses an edit that the creator has opened and must also end; LoadRemoteConfig does so after
  // adding values of its own.
  explicit BatchCache(Utility::EditObject edit) : edit_(edit) {}
  void SetInt(const std::string& key, int value) override { Utility::SetSharedValue(edit_, key, value); }
  void SetString(const std::string& key, const std::string& value) override {
    Utility::SetSharedValue(edit_, key, value);
  }

 private:
  Utility::EditObject edit_;
};

}  // namespace

void QKAdsManager::Log(const std::string& message) { engine::log::info("QK-Ads " + message); }

void QKAdsManager::Poster::operator()(std::function<void(QKAdsManager&)> work) const {
  // The work captures a copy of self and not this, because the Poster may be gone by the time it
  // runs. Whether the manager is alive is checked then, not when posting.
  queue->post([self = self, work = std::move(work)] {
    if (QKAdsManager* manager = self.get()) work(*manager);
  });
}

QKAdsManager::Poster QKAdsManager::MainThread() {
  return Poster{&engine::mainThread(), engine::Ref<QKAdsManager>(this)};
}

QKAdsManager* QKAdsManager::GetInstance() {
  // The remembered manager is used while it lives; otherwise the world is searched and the result
  // kept for later calls. Callers must expect null when there is no runtime or no manager.
  if (QKAdsManager* alive = instance.get()) return alive;
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  if (!runtime) return nullptr;
  instance = runtime->world().findObjectOfType<QKAdsManager>();
  return instance.get();
}

void QKAdsManager::start() {
  // The manager that started last becomes the shared one, replacing any found earlier.
  instance = this;
  gameObject().world().markSurvivesSceneLoad(gameObject());
}

void QKAdsManager::LoadCacheSettings(Utility::SharedPreferences sharedPrefs) {
  for (const IntKey& entry : CachedIntKeys()) {
    // The field's current value serves as the default, so a key missing from the cache leaves the
    // field unchanged.
    this->*entry.field = Utility::GetSharedValue(sharedPrefs, entry.key, this->*entry.field);
  }
  for (const StringKey& entry : CachedStringKeys()) {
    this->*entry.field = Utility::GetSharedValue(sharedPrefs, entry.key, this->*entry.field);
  }
  // A player keeps the test bucket drawn once; -1 means none drawn yet.
  _useP1 = Utility::GetSharedValue(sharedPrefs, "use_p1", -1);
  _useP2 = Utility::GetSharedValue(sharedPrefs, "use_p2", -1);
  _useP3 = Utility::GetSharedValue(sharedPrefs, "use_p3", -1);
  // Must follow the loads above, since it writes the fields they have just filled.
  SaveQKSettings(sharedPrefs);
}

void QKAdsManager::SaveQKSettings(Utility::SharedPreferences sharedPrefs) {
  Utility::EditObject edit = Utility::BeginSetValue(sharedPrefs);
  Utility::SetSharedValue(edit, "game_notifications_min_time", _gameNotificationsMinTime);
  Utility::SetSharedValue(edit, "game_notifications_repeat_time", _gameNotificationsRepeatTime);
  Utility::SetSharedValue(edit, "game_notifications_max_repeats", _gameNotificationsMaxRepeats);
  // Written as 0 on each save, so every load of the cache also resets this value.
  Utility::SetSharedValue(edit, "game_notifications_lastid", 0);
  Utility::SetSharedValue(edit, "game_notifications_active", _gameNotificationsActive);
  Utility::EndSetValue(edit);
}

void QKAdsManager::RegisterLauncher(Utility::SharedPreferences sharedPrefs) {
  // A missing counter reads as 0, so the first launch stores 1.
  _launchCount = Utility::GetSharedValue(sharedPrefs, "launch_count", 0) + 1;
  Utility::EditObject edit = Utility::BeginSetValue(sharedPrefs);
  Utility::SetSharedValue(edit, "launch_count", _launchCount);
  Utility::EndSetValue(edit);
}

int QKAdsManager::GetIntProperty(const std::string& key, int byDefault) {
  const int value = Utility::GetSharedValue(Utility::GetSharedPreferences(), key, byDefault);
  Log("GetIntProperty " + key + " = " + std::to_string(value));
  return value;
}

std::string QKAdsManager::GetStringProperty(const std::string& key, const std::string& byDefault) {
  const std::string value = Utility::GetSharedValue(Utility::GetSharedPreferences(), key, byDefault);
  Log("GetStringProperty " + key + " = " + printable(value));  // the value may be the server's text
  return value;
}

std::string QKAdsManager::GetCountry(const std::string& byDefault) {
  const std::string country = Utility::GetSharedValue(Utility::GetSharedPreferences(), "country_code", "not_setted");
  // The marker is also the read default, so a missing key and a stored marker both lead to
  // byDefault.
  return QkReplyParser::IsValue(country, "not_setted") ? byDefault : country;
}

std::string QKAdsManager::getVersion() const { return "Version: " + engine::application().version(); }

std::string QKAdsManager::GetDeviceLanguage() const { return DeviceLanguage::Code(DeviceLanguage::FromEnvironment()); }

void QKAdsManager::Initialize(bool IsConsentCanceled, std::function<void()> callbackFinish) {
  Utility::SharedPreferences sharedPrefs = Utility::GetSharedPreferences();
  LoadCacheSettings(sharedPrefs);
  RegisterLauncher(sharedPrefs);
  // Started last, so that a reply lands on top of the cached settings and is not overwritten by
  // them.
  startTask(ConnectToQkServer(std::move(callbackFinish)));
}

std::string QKAdsManager::RequestAddress(const std::string& baseAddress, const std::string& packageId,
                                         const std::string& cachedCountry) {
  std::string address = baseAddress + "/web_services/RequestInfo.aspx?package=" + UrlEncode(packageId);
  // The marker makes the address end in "&getcountry=Y"; a cached "DE" makes it end in
  // "&countrycode=DE".
  if (QkReplyParser::IsValue(cachedCountry, "not_setted")) {
    address += "&getcountry=Y";
  } else {
    address += "&countrycode=" + UrlEncode(cachedCountry);
  }
  return address;
}

engine::Task QKAdsManager::ConnectToQkServer(std::function<void()> callbackFinish) {
  engine::log::info("Connecting to Ads Server");
  const std::string country = Utility::GetSharedValue(Utility::GetSharedPreferences(), "country_code", "not_setted");
  const std::string address =
      RequestAddress(AdsServerAddress::Resolve(services::ServiceLocator::current().adsServerUrl),
                     engine::Application::kIdentifier, country);
  engine::log::info("Connecting to Ads Server url: " + address);

  // The task and the HTTP callback share this slot, so a reply that arrives after the task has
  // gone still has a valid place to write to.
  auto response = std::make_shared<std::optional<services::IHttpClient::Response>>();
  std::shared_ptr<services::IHttpClient> http = services::ServiceLocator::current().http;
  if (http) {
    http->get(address, [response](const services::IHttpClient::Response& reply) { *response = reply; });
  } else {
    *response = services::IHttpClient::Response{false, 0, "", "no HTTP client is installed"};
  }
  // Only trivially copyable captures inside a co_await: g++ 12 mishandles temporaries
  // with destructors there (a shared_ptr copy would be released twice).
  const std::optional<services::IHttpClient::Response>* arrived = response.get();
  // The raw pointer stays valid because response lives in the coroutine's frame across the wait.
  // Without a client the slot is already filled, so the condition holds at once.
  co_await engine::waitUntil([arrived] { return arrived->has_value(); });

  const services::IHttpClient::Response result = **response;
  if (!result.succeeded) {
    // The launch waits for the completion, so it runs after a failed transfer too;
    // the cached settings stay in force for this start.
    engine::log::error("Connecting to Ads Server -> Connection failed: " + result.error);
  } else {
    engine::log::info("Connecting to Ads Server: " + printable(result.body));
    // A body that is too short or starts differently changes no settings, yet the launch still
    // goes on through callbackFinish below.
    if (result.body.size() >= 5 && result.body.compare(0, 3, "257") == 0) {
      engine::log::info("Connecting to Ads Server -> Connection succeeded");
      LoadRemoteConfig(Utility::GetSharedPreferences(), result.body);
    }
  }
  if (callbackFinish) callbackFinish();
}

void QKAdsManager::LoadRemoteConfig(Utility::SharedPreferences sharedPrefs, const std::string& buffer) {
  Utility::EditObject edit = Utility::BeginSetValue(sharedPrefs);
  BatchCache cache(edit);
  // Has to run first: the lists and the cross-promotion entries below are built from fields that
  // the reply may change.
  const bool wifiListInReply = replyParser.Apply(*this, cache, buffer);
  _dipwifiSetted = wifiListInReply;
  _requestCompleated = true;
  // Without a Wi-Fi list in the reply, the general list is used for both. It is cached too, so
  // that the next start does not load an older Wi-Fi list.
  if (!_dipwifiSetted) {
    _fullScreenAdsDisplayPriorityWiFi = _fullScreenAdsDisplayPriority;
    Utility::SetSharedValue(edit, "diplay_interstitial_priority_wifi", _fullScreenAdsDisplayPriorityWiFi);
    _dipwifiSetted = true;
  }
  // Split only after the fallback above, so the Wi-Fi choice sees the current list.
  _adsPriority = QkReplyParser::Split(
      _isConnectedToWiFi == 1 ? _fullScreenAdsDisplayPriorityWiFi : _fullScreenAdsDisplayPriority, '#');
  _adsPriorityMoreGames = QkReplyParser::Split(_fullScreenAdsDisplayPriorityOnMoreGames, '#');
  SetCrossPromotion();
  // Opens GetCrossPromotionAds(), which returns "" until this is 1.
  _adsServerRequestCompleted = 1;
  Utility::SetSharedValue(edit, "remote_config_result", 1);
  Utility::SetSharedValue(edit, "remote_config_success", 1);
  // Ends the batch that holds both the parser's writes and those made here; an earlier return
  // would skip this step.
  Utility::EndSetValue(edit);
}
