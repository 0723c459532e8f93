/*
 * Stands in for the ad services with fixed answers, log lines and immediate reports. The
 * constructor stores the callback in BasePlatforms; OnLoaded, OnLose and ShowInterstitial then
 * call it directly, so the receiver runs before they return. No state changes after construction.
 */
#pragma once

#include "game/ads/BasePlatforms.h"
#include "game/ads/IPlatforms.h"

// Answers without any ad service: defaults, and "closed" reports through the name
// dispatch for the launch, lose and interstitial moments.
class EditorPlatform : public BasePlatforms, public IPlatforms {
 public:
  explicit EditorPlatform(PlatformCallback callback);

  // Empty because the constructor has already stored the callback.
  void Initialize() override {}
  bool IsConsentAccepted() override { return false; }
  // Not available without the ad services: these throw std::logic_error.
  void InitializeServices(const std::string& game, bool ccpa, const std::string& providersSettings) override;
  void UpdateConsentInformation() override;
  bool LoadingComplete() override { return true; }
  // The key is ignored, so callers see their own default for each property.
  int GetIntProperty(const std::string&, int default_value) override { return default_value; }
  std::string GetStringProperty(const std::string&, const std::string& default_value) override { return default_value; }
  void SetBannerPosition(BannerPosition) override { Log("SetBannerPosition"); }
  void ExitGame() override {}
  void EnterGame() override {}
  bool IsRewardedAvailable() override { return false; }
  void ShowBanner() override { Log("ShowBanner"); }
  // Sends no result through the callback; IsRewardedAvailable() has already told callers that
  // there is no reward to show.
  void ShowRewarded() override { Log("ShowRewarded"); }
  // The dispatch carries optional strings, so the result travels as the text "true" and not as a
  // bool.
  void OnLoaded() override { Callback("onAdLoadClosedResult", "true"); }
  void OnLose() override { Callback("onAdLoseClosedResult", "true"); }
  void OnWin() override { Log("OnWin"); }
  void OnExitGame() override {}
  void OnRate() override { Log("OnRate"); }
  void ShowRate() override { Log("ShowRate"); }
  bool RateAvailable() override { return false; }
  void OnShare() override { Log("OnShare"); }
  void ShowNativeMessage(const std::string&) override { Log("ShowNativeMessage"); }
  void OnPurchaseComplete() override { Log("OnPurchaseComplete"); }
  void SetLanguage(const std::string&) override { Log("SetLanguage"); }
  std::string GetDeviceLanguage() override { return "en"; }
  std::string GetText(const std::string&) override { return "empty"; }
  void CloseApp() override { Log("CloseApp"); }
  void ResetConsent() override { Log("ResetConsent"); }

  bool IsInterstitialAvailable() const { return false; }
  // Reports the close although nothing was shown, so that a flow waiting for it can go on.
  void ShowInterstitial() { Callback("onAdInterstitialClosedResult", "true"); }

 private:
  static void Log(const std::string& message);
};
