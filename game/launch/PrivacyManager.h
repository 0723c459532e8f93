#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/launch/PrivacyAnswer.h"
#include "game/launch/PrivacyConsentStatus.h"
#include "services/interfaces/IConsentService.h"

// Settles once per start whether the player must be asked for privacy consent before
// the ad services start, remembers the answer in the preferences and shows the CCPA
// popup when one is due. Kept across scene loads.
class PrivacyManager : public engine::Component {
 public:
  // Where the request of this start stands. The launcher holds its scene change while
  // the service has not answered or a popup is due or up, so that the popup keeps its
  // scene and its "GUI Camera".
  enum class RequestState { Idle, WaitingForService, WaitingForPopup, Answered };

  // A service that has not answered after this many real seconds leaves the answer
  // unknown: nothing is recorded, so the next start asks again.
  float serviceBoundSeconds = 20;

  std::function<void(bool)> callback;
  std::function<void()> disclosure_callback;
  engine::Ref<engine::GameObject> Disclosure;  // set by the scene; may be absent
  engine::Ref<engine::GameObject> CCPA;        // set by the scene; may be absent
  std::string privacyURL;                      // set by the scene
  const std::string consentPlayerPref = "Consent_value";
  const std::string disclosureConsentPlayerPref = "DisclosureConsentValue";
  // What the player answered and in which zone ("accepted", "gdpr", ...), beside
  // "Consent_value", which only says whether to ask again.
  const std::string answerPlayerPref = "Consent_answer";
  const std::string zonePlayerPref = "Consent_zone";
  // The consent service's application keys, set by the scene; never logged.
  std::string stackConcentKeyForAndroid;
  std::string stackConcentkeyForApple;
  std::string stackConsentKey;
  std::shared_ptr<services::IConsentService> consentManager;

  // The cached manager, or the first one in the loaded scenes; none when there is none.
  static PrivacyManager* Instance();

  void awake() override;
  void start() override;

  // `callback` learns once whether the launch may go on with ads.
  void RequestBegin(std::function<void(bool)> callback);
  RequestState GetRequestState() const { return _requestState; }
  // The service has not answered yet, or a popup is due or on screen: the scene must
  // not change under it. Without a popup to show the request stays open, but nothing
  // holds the scene.
  bool HoldsSceneChange() const {
    return _requestState == RequestState::WaitingForService || (_requestState == RequestState::WaitingForPopup && CCPA);
  }

  // The player's zone and answer in force: this start's, else the one recorded on an
  // earlier start. In the GDPR zone the ad network's own form has the last word.
  services::IConsentService::Zone Zone();
  PrivacyAnswer Answer();
  // Ads may be chosen from the player's data only after they accepted.
  bool PersonalisedAds() { return Answer() == PrivacyAnswer::Accepted; }
  // The ad network's consent step has settled: its form's answer, if any, is recorded.
  void AdNetworkConsentSettled();

  void ShowDisclosure(std::function<void()> callback);
  void OnAcceptDisclosure();
  void OnAcceptGDPRButtonClick();
  void OnAcceptCCPAButtonClick();
  void OnCancelCCPAButtonClick();
  void OnPrivacyButtonClick();

  void RevokeConsent();
  void ChangePrivacyConsentStatus(int status);
  bool IsConsentAccepted();
  bool IsGDPRAccepted();
  bool IsCCPAAccepted();
  bool IsConsentCanceled();

  // The service's two answers to the request in progress.
  void OnConsentInfoUpdated();
  void OnConsentInfoUpdateFailed(const std::string& error);

 private:
  PrivacyConsentStatus GetPrivacyConsentStatus();
  void ServiceRequest();
  void Store(PrivacyConsentStatus status);
  void ShowConsentPopup();
  engine::Task ShowPopupAfterAMoment();
  void HideConsentPopup();
  // Calls the request's callback, at most once per RequestBegin.
  void Finish(bool result);
  engine::Task BoundTheServiceWait(std::uint64_t request);
  // This start's answer, kept and recorded (an unknown one is not recorded).
  void Settle(PrivacyAnswer answer);
  PrivacyAnswer RecordedAnswer();
  std::optional<PrivacyAnswer> FormAnswer() const;
  static void Log(const std::string& message);

  static engine::Ref<PrivacyManager> _instance;
  RequestState _requestState = RequestState::Idle;
  std::optional<services::IConsentService::Zone> _zone;  // this start's, once the service said
  std::optional<PrivacyAnswer> _answer;                  // this start's, once settled
  std::uint64_t _request = 0;                            // which RequestBegin the service's answers belong to
};
