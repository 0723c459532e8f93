#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/launch/PrivacyConsentStatus.h"
#include "services/interfaces/IConsentService.h"

// Settles once per start whether the player must be asked for privacy consent before
// the ad services start, remembers the answer in the preferences and shows the CCPA
// popup when one is due. Kept across scene loads.
class PrivacyManager : public engine::Component {
 public:
  // Where the request of this start stands. The launcher holds its scene change while
  // a popup is due or up, so that the popup keeps its scene and its "GUI Camera".
  enum class RequestState { Idle, WaitingForService, WaitingForPopup, Answered };

  std::function<void(bool)> callback;
  std::function<void()> disclosure_callback;
  engine::Ref<engine::GameObject> Disclosure;  // set by the scene; may be absent
  engine::Ref<engine::GameObject> CCPA;        // set by the scene; may be absent
  std::string privacyURL;                      // set by the scene
  const std::string consentPlayerPref = "Consent_value";
  const std::string disclosureConsentPlayerPref = "DisclosureConsentValue";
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
  // A popup is due or on screen: the scene must not change under it. Without a popup
  // to show the request stays open, but nothing holds the scene.
  bool HoldsSceneChange() const { return _requestState == RequestState::WaitingForPopup && CCPA; }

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
  void Answer(bool result);
  static void Log(const std::string& message);

  static engine::Ref<PrivacyManager> _instance;
  RequestState _requestState = RequestState::Idle;
  std::uint64_t _request = 0;  // which RequestBegin the service's answers belong to
};
