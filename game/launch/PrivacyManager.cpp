#include "game/launch/PrivacyManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/ads/QkAds.h"
#include "game/common/Logger.h"
#include "services/interfaces/ServiceLocator.h"

namespace {
constexpr float kPopupDelayRealSeconds = 0.1f;

bool internetReachable() { return engine::application().internetReachability() != engine::Reachability::NotReachable; }
}  // namespace

engine::Ref<PrivacyManager> PrivacyManager::_instance;

void PrivacyManager::Log(const std::string& message) { Logger::Log("PrivacyManager", message); }

PrivacyManager* PrivacyManager::Instance() {
  if (PrivacyManager* cached = _instance.get()) return cached;
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  if (!runtime) return nullptr;
  _instance = runtime->world().findObjectOfType<PrivacyManager>();
  return _instance.get();
}

void PrivacyManager::awake() {
  gameObject().world().markSurvivesSceneLoad(gameObject());
  Log("PrivacyManager created");
#if defined(__APPLE__)
  stackConsentKey = stackConcentkeyForApple;
#else
  // The desktop build runs the stand-ins of the Android services.
  stackConsentKey = stackConcentKeyForAndroid;
#endif
}

void PrivacyManager::start() { consentManager = services::ServiceLocator::current().consentService; }

PrivacyConsentStatus PrivacyManager::GetPrivacyConsentStatus() {
  const int stored = engine::preferences().getInt(consentPlayerPref, 0);
  const PrivacyConsentStatus status = privacyConsentStatusFromStored(stored);
  if (static_cast<int>(status) != stored) {
    Logger::Log("PrivacyManager",
                "Stored " + consentPlayerPref + " " + std::to_string(stored) + " is not a status; read as Unknown",
                logType::warning);
  }
  return status;
}

void PrivacyManager::Store(PrivacyConsentStatus status) {
  engine::preferences().setInt(consentPlayerPref, static_cast<int>(status));
  engine::preferences().flush();
}

void PrivacyManager::Answer(bool result) {
  if (_requestState == RequestState::Answered || _requestState == RequestState::Idle || !callback) return;
  _requestState = RequestState::Answered;
  callback(result);
}

void PrivacyManager::RequestBegin(std::function<void(bool)> callback) {
  this->callback = std::move(callback);
  ++_request;
  _requestState = RequestState::WaitingForService;
  const PrivacyConsentStatus status = GetPrivacyConsentStatus();
  if (status == PrivacyConsentStatus::GDPR_accepted) {
    Log("User already accept consent");
    Answer(true);
    return;
  }
  Log(std::string("Actual status is: ") + privacyConsentStatusName(status));
  Log("Begin Web Request...");
  ServiceRequest();
}

void PrivacyManager::ServiceRequest() {
  Log("ServiceRequest()");
  if (!internetReachable()) {
    Logger::Log("GDPRManager", "No Internet Connection!", logType::warning);
    // With nothing recorded the request stays open.
    if (GetPrivacyConsentStatus() != PrivacyConsentStatus::Unknown) Answer(true);
    return;
  }
  Log("ServiceRequest()");
  if (!consentManager) {
    Answer(false);
    return;
  }
  engine::Ref<PrivacyManager> self(this);
  const std::uint64_t request = _request;
  auto current = [self, request]() -> PrivacyManager* {
    return self && self->_request == request ? self.get() : nullptr;
  };
  services::IConsentService::Answers answers;
  answers.updated = [current] {
    if (PrivacyManager* manager = current()) manager->OnConsentInfoUpdated();
  };
  answers.failed = [current](const std::string& error) {
    if (PrivacyManager* manager = current()) manager->OnConsentInfoUpdateFailed(error);
  };
  consentManager->requestConsentInfoUpdate(stackConsentKey, std::move(answers));
}

void PrivacyManager::OnConsentInfoUpdated() {
  if (_requestState != RequestState::WaitingForService || !consentManager) return;
  const services::IConsentService::ShouldShow show = consentManager->shouldShowConsentDialog();
  const services::IConsentService::Zone zone = consentManager->consentZone();
  engine::log::info(std::string("ConsentService: ShouldShowConsentDialog: ") + services::shouldShowName(show));
  engine::log::info(std::string("ConsentService: ConsentZone: ") + services::consentZoneName(zone));
  const PrivacyConsentStatus status = GetPrivacyConsentStatus();
  if (show == services::IConsentService::ShouldShow::Yes) {
    if (zone == services::IConsentService::Zone::Gdpr) {
      Answer(true);
      Store(PrivacyConsentStatus::GDPR_accepted);
      return;
    }
    if (status != PrivacyConsentStatus::CCPA_accepted && status != PrivacyConsentStatus::CCPA_not_accepted) {
      ShowConsentPopup();
      return;
    }
  } else if (status == PrivacyConsentStatus::Unknown) {
    Store(PrivacyConsentStatus::Unnecessary);
  }
  Answer(true);
}

void PrivacyManager::OnConsentInfoUpdateFailed(const std::string& error) {
  if (_requestState != RequestState::WaitingForService) return;
  engine::log::warning("ConsentService: the consent information update failed: " + error);
  Answer(true);
}

void PrivacyManager::ShowConsentPopup() {
  Log("ShowConsentPopup()");
  _requestState = RequestState::WaitingForPopup;
  startTask(ShowPopupAfterAMoment());
}

engine::Task PrivacyManager::ShowPopupAfterAMoment() {
  co_await engine::waitRealSeconds(kPopupDelayRealSeconds);
  if (CCPA) CCPA->setActive(true);
}

void PrivacyManager::HideConsentPopup() {
  if (CCPA) CCPA->setActive(false);
}

void PrivacyManager::OnAcceptGDPRButtonClick() {
  Store(PrivacyConsentStatus::GDPR_accepted);
  Answer(true);
}

void PrivacyManager::OnAcceptCCPAButtonClick() {
  Store(PrivacyConsentStatus::CCPA_accepted);
  HideConsentPopup();
  Answer(true);
}

void PrivacyManager::OnCancelCCPAButtonClick() {
  Store(PrivacyConsentStatus::CCPA_not_accepted);
  HideConsentPopup();
  Answer(false);
}

void PrivacyManager::OnPrivacyButtonClick() { engine::application().openURL(privacyURL); }

void PrivacyManager::RevokeConsent() {
  Store(PrivacyConsentStatus::Unknown);
  if (QkAds* ads = QkAds::GetInstance()) ads->ResetConsent();
}

void PrivacyManager::ChangePrivacyConsentStatus(int status) { Store(privacyConsentStatusFromStored(status)); }

bool PrivacyManager::IsConsentAccepted() {
  const PrivacyConsentStatus status = GetPrivacyConsentStatus();
  return status == PrivacyConsentStatus::GDPR_accepted || status == PrivacyConsentStatus::CCPA_accepted;
}

bool PrivacyManager::IsGDPRAccepted() { return GetPrivacyConsentStatus() == PrivacyConsentStatus::GDPR_accepted; }

bool PrivacyManager::IsCCPAAccepted() { return GetPrivacyConsentStatus() == PrivacyConsentStatus::CCPA_accepted; }

bool PrivacyManager::IsConsentCanceled() {
  return GetPrivacyConsentStatus() == PrivacyConsentStatus::CCPA_not_accepted;
}

void PrivacyManager::ShowDisclosure(std::function<void()> callback) {
  disclosure_callback = std::move(callback);
  engine::Preferences& preferences = engine::preferences();
  if (preferences.hasKey(disclosureConsentPlayerPref) && preferences.getInt(disclosureConsentPlayerPref, 0) != 0) {
    if (disclosure_callback) disclosure_callback();
    return;
  }
  if (Disclosure) Disclosure->setActive(true);
}

void PrivacyManager::OnAcceptDisclosure() {
  // Saved with the next save of the preferences.
  engine::preferences().setInt(disclosureConsentPlayerPref, 1);
  if (Disclosure) Disclosure->setActive(false);
  if (disclosure_callback) disclosure_callback();
}
