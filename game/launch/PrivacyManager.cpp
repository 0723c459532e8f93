/*
 * Runs the privacy request and keeps its results. RequestBegin() opens a numbered request, the
 * consent service's reply either settles it or brings up the CCPA popup, and Finish() reports one
 * result per request to the caller. Two records are kept apart: the status under consentPlayerPref
 * decides whether to ask again, and the answer under answerPlayerPref says what the player chose.
 * _requestState and _request guard the whole path, so late, repeated or outdated replies are
 * dropped. The popup's buttons write both records before they finish the request.
 */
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
  // The scene is searched only while nothing is cached. Without a running engine the result is
  // null, so callers have to check it.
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
  // Has to be chosen before ServiceRequest() hands the key to the consent service.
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
  // Comparing back reveals a replaced value: a stored 7 reads as Unknown, which is 0, and gets a
  // warning, while a stored 0 passes silently.
  if (static_cast<int>(status) != stored) {
    Logger::Log("PrivacyManager",
                "Stored " + consentPlayerPref + " " + std::to_string(stored) + " is not a status; read as Unknown",
                logType::warning);
  }
  return status;
}

void PrivacyManager::Store(PrivacyConsentStatus status) {
  engine::preferences().setInt(consentPlayerPref, static_cast<int>(status));
  // Written out at once, so the choice survives a program that ends abruptly. This also saves the
  // zone and any other preference set before it.
  engine::preferences().flush();
}

void PrivacyManager::Finish(bool result) {
  // Lets one result through per request. The popup's buttons can also be pressed when no request
  // is open; their choice is stored, but nobody is called.
  if (_requestState == RequestState::Answered || _requestState == RequestState::Idle || !callback) return;
  // Set before the call, so a callback that leads back into Finish() finds the request already
  // answered.
  _requestState = RequestState::Answered;
  callback(result);
}

void PrivacyManager::Settle(PrivacyAnswer answer) {
  _answer = answer;
  // Unknown is held in memory only, so it can't overwrite an answer the player gave earlier.
  if (answer == PrivacyAnswer::Unknown) return;
  engine::preferences().setString(answerPlayerPref, privacyAnswerName(answer));
  engine::preferences().flush();
}

PrivacyAnswer PrivacyManager::RecordedAnswer() {
  engine::Preferences& preferences = engine::preferences();
  if (preferences.hasKey(answerPlayerPref)) {
    // A text that matches no known answer falls through to the older status record instead of
    // counting as an answer.
    if (auto recorded = privacyAnswerFromName(preferences.getString(answerPlayerPref))) return *recorded;
  }
  // Recorded before the answer had a key of its own: only the CCPA values say it.
  switch (GetPrivacyConsentStatus()) {
    case PrivacyConsentStatus::CCPA_accepted: return PrivacyAnswer::Accepted;
    case PrivacyConsentStatus::CCPA_not_accepted: return PrivacyAnswer::Declined;
    case PrivacyConsentStatus::Unnecessary: return PrivacyAnswer::NotAsked;
    // GDPR_accepted lands here on purpose: OnConsentInfoUpdated() stores it before the player has
    // seen the form, so it proves no acceptance.
    default: return PrivacyAnswer::Unknown;
  }
}

std::optional<PrivacyAnswer> PrivacyManager::FormAnswer() const {
  services::IConsentModule* module = services::ServiceLocator::current().consent.get();
  if (!module) return std::nullopt;
  switch (module->formAnswer()) {
    case services::IConsentModule::FormAnswer::Accepted: return PrivacyAnswer::Accepted;
    case services::IConsentModule::FormAnswer::Declined: return PrivacyAnswer::Declined;
    // An undecided form gives nullopt, not Unknown, so Answer() can move on to its next source.
    default: return std::nullopt;
  }
}

// The ad network's form comes first, then this run's answer, then the stored one. A player who
// accepted the popup but declined the form therefore counts as Declined.
PrivacyAnswer PrivacyManager::Answer() {
  if (std::optional<PrivacyAnswer> form = FormAnswer()) return *form;
  if (_answer) return *_answer;
  return RecordedAnswer();
}

services::IConsentService::Zone PrivacyManager::Zone() {
  // The zone heard in this run wins. Otherwise the last stored one is used, and a missing or
  // unreadable text becomes Unknown.
  if (_zone) return *_zone;
  const std::string recorded = engine::preferences().getString(zonePlayerPref, "unknown");
  return privacyZoneFromName(recorded).value_or(services::IConsentService::Zone::Unknown);
}

void PrivacyManager::AdNetworkConsentSettled() {
  if (std::optional<PrivacyAnswer> form = FormAnswer()) Settle(*form);
}

engine::Task PrivacyManager::BoundTheServiceWait(std::uint64_t request) {
  co_await engine::waitRealSeconds(serviceBoundSeconds);
  // The number tells this wait's own request from a newer one, which has its own timer. Once the
  // popup is due the state is no longer WaitingForService, so the player may take any time to
  // answer.
  if (_request != request || _requestState != RequestState::WaitingForService) co_return;
  Logger::Log("PrivacyManager",
              "No answer from the consent service in " + std::to_string(static_cast<int>(serviceBoundSeconds)) +
                  " s: the answer stays unknown and the next start asks again",
              logType::warning);
  Finish(true);
}

void PrivacyManager::RequestBegin(std::function<void(bool)> callback) {
  // Replaces the callback of a request still open; that earlier caller then gets no answer.
  this->callback = std::move(callback);
  ++_request;
  // Must precede any Finish() below, which ignores calls in the Idle and Answered states.
  _requestState = RequestState::WaitingForService;
  const PrivacyConsentStatus status = GetPrivacyConsentStatus();
  // Only this status skips the service. The other recorded ones still ask it, which also refreshes
  // the zone.
  if (status == PrivacyConsentStatus::GDPR_accepted) {
    Log("User already accept consent");
    Finish(true);
    return;
  }
  Log(std::string("Actual status is: ") + privacyConsentStatusName(status));
  Log("Begin Web Request...");
  // Runs before the request, so it also covers the case where ServiceRequest() returns offline
  // with nothing recorded: the request then ends with true after serviceBoundSeconds.
  startTask(BoundTheServiceWait(_request));
  ServiceRequest();
}

void PrivacyManager::ServiceRequest() {
  Log("ServiceRequest()");
  if (!internetReachable()) {
    Logger::Log("GDPRManager", "No Internet Connection!", logType::warning);
    // With nothing recorded the request stays open.
    if (GetPrivacyConsentStatus() != PrivacyConsentStatus::Unknown) Finish(true);
    return;
  }
  Log("ServiceRequest()");
  if (!consentManager) {
    Finish(false);
    return;
  }
  engine::Ref<PrivacyManager> self(this);
  const std::uint64_t request = _request;
  // Gives null when the manager is gone or a newer request has begun, so an outdated reply can't
  // settle the new request.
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
  // A reply that comes after the time bound is dropped whole: no popup appears late, and neither
  // zone nor status is recorded.
  if (_requestState != RequestState::WaitingForService || !consentManager) return;
  const services::IConsentService::ShouldShow show = consentManager->shouldShowConsentDialog();
  const services::IConsentService::Zone zone = consentManager->consentZone();
  engine::log::info(std::string("ConsentService: ShouldShowConsentDialog: ") + services::shouldShowName(show));
  engine::log::info(std::string("ConsentService: ConsentZone: ") + services::consentZoneName(zone));
  _zone = zone;
  engine::preferences().setString(zonePlayerPref, privacyZoneName(zone));
  const PrivacyConsentStatus status = GetPrivacyConsentStatus();
  if (show == services::IConsentService::ShouldShow::Yes) {
    if (zone == services::IConsentService::Zone::Gdpr) {
      // "Consent_value" 1 only stops the question; the ad network's form is the
      // player's answer, not recorded before the player gave it.
      Finish(true);
      // From the next start this status ends RequestBegin() at once, without asking the service.
      Store(PrivacyConsentStatus::GDPR_accepted);
      return;
    }
    // A player who already chose under CCPA isn't asked again; the request just completes.
    if (status != PrivacyConsentStatus::CCPA_accepted && status != PrivacyConsentStatus::CCPA_not_accepted) {
      ShowConsentPopup();
      return;
    }
  } else if (status == PrivacyConsentStatus::Unknown) {
    // Written only over Unknown, so an earlier choice is kept when the service says no dialog is
    // needed.
    Store(PrivacyConsentStatus::Unnecessary);
    Settle(PrivacyAnswer::NotAsked);
  }
  Finish(true);
}

void PrivacyManager::OnConsentInfoUpdateFailed(const std::string& error) {
  if (_requestState != RequestState::WaitingForService) return;
  engine::log::warning("ConsentService: the consent information update failed: " + error);
  // Reports true but stores nothing, so a player with no recorded status is asked again at the
  // next start.
  Finish(true);
}

void PrivacyManager::ShowConsentPopup() {
  Log("ShowConsentPopup()");
  // Changed before the delay, not when the popup appears, so the service's time bound can't end
  // the request in between.
  _requestState = RequestState::WaitingForPopup;
  startTask(ShowPopupAfterAMoment());
}

engine::Task PrivacyManager::ShowPopupAfterAMoment() {
  co_await engine::waitRealSeconds(kPopupDelayRealSeconds);
  if (!CCPA) co_return;
  // Until it is answered the question stays on screen, whatever scene comes.
  gameObject().world().markSurvivesSceneLoad(*CCPA);
  CCPA->setActive(true);
}

void PrivacyManager::HideConsentPopup() {
  if (CCPA) CCPA->setActive(false);
}

void PrivacyManager::OnAcceptGDPRButtonClick() {
  Store(PrivacyConsentStatus::GDPR_accepted);
  // Here the player really did press accept, so the answer is recorded as well as the status.
  Settle(PrivacyAnswer::Accepted);
  // The CCPA popup's accept comes here too: the popup must not stay on screen.
  HideConsentPopup();
  Finish(true);
}

void PrivacyManager::OnAcceptCCPAButtonClick() {
  Store(PrivacyConsentStatus::CCPA_accepted);
  Settle(PrivacyAnswer::Accepted);
  HideConsentPopup();
  Finish(true);
}

void PrivacyManager::OnCancelCCPAButtonClick() {
  Store(PrivacyConsentStatus::CCPA_not_accepted);
  // The status stops the question from coming back, while the recorded answer keeps the refusal
  // for Answer().
  Settle(PrivacyAnswer::Declined);
  HideConsentPopup();
  Finish(false);
}

void PrivacyManager::OnPrivacyButtonClick() { engine::application().openURL(privacyURL); }

void PrivacyManager::RevokeConsent() {
  Store(PrivacyConsentStatus::Unknown);
  // Both records have to go. With the answer key deleted alone, RecordedAnswer() would still read
  // Accepted from a CCPA_accepted status.
  engine::preferences().deleteKey(answerPlayerPref);
  engine::preferences().flush();
  // Set to Unknown, not cleared, so Answer() stops here if the form has no answer.
  _answer = PrivacyAnswer::Unknown;
  // The ad network forgets its form's answer, and the ads it holds are requested again.
  if (QkAds* ads = QkAds::GetInstance()) ads->ResetConsent();
}

// Changes the status alone; the recorded answer stays as it was. A number outside the enum is
// stored as Unknown.
void PrivacyManager::ChangePrivacyConsentStatus(int status) { Store(privacyConsentStatusFromStored(status)); }

// Goes by the stored status, which for GDPR only says the question is settled. Answer() tells what
// the player chose.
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
  // Kept in a member because the panel is answered later, through OnAcceptDisclosure(). If the
  // disclosure was accepted before, the callback runs right here, before this method returns, and
  // no panel is shown.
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
  // Hidden before the callback runs, so whatever the callback opens doesn't appear together with
  // the panel.
  if (Disclosure) Disclosure->setActive(false);
  if (disclosure_callback) disclosure_callback();
}
