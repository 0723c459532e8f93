/*
 * Declares the platform object that stands between the ads facade and the manager. Calls go from
 * the facade to the manager, and results return through the stored reference to the facade.
 * Operations with an empty body have no effect here, and a few queries give fixed answers.
 * Construct it first, then call Initialize to connect the results.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ads/BasePlatforms.h"
#include "game/ads/IPlatforms.h"

// Declarations are enough for the pointers and references used here; the source file includes the
// full types to call them.
class QkAds;
class QKAdsManager;

// The platform the facade selects: every operation maps onto the framework core,
// whose result events come back as the facade's result handlers.
class AndroidPlatform : public BasePlatforms, public IPlatforms {
 public:
  AndroidPlatform(QkAds& facade, PlatformCallback callback);

  void Initialize() override;
  bool IsConsentAccepted() override;
  void InitializeServices(const std::string& game, bool ccpa, const std::string& providersSettings) override;
  void UpdateConsentInformation() override;
  // Turns true only when the core reports that its initialization is complete.
  bool LoadingComplete() override { return isLoadingComplete; }
  int GetIntProperty(const std::string& key, int default_value) override;
  std::string GetStringProperty(const std::string& key, const std::string& default_value) override;
  void SetBannerPosition(BannerPosition) override {}
  void ExitGame() override;
  void EnterGame() override;
  bool IsRewardedAvailable() override;
  void ShowBanner() override;
  void ShowRewarded() override;
  void OnLoaded() override;
  void OnLose() override;
  void OnWin() override;
  void OnExitGame() override {}
  void OnRate() override {}
  void ShowRate() override {}
  bool RateAvailable() override;
  void OnShare() override {}
  void ShowNativeMessage(const std::string&) override {}
  void OnPurchaseComplete() override;
  void SetLanguage(const std::string&) override {}
  std::string GetDeviceLanguage() override { return ""; }
  // Answers the literal word "empty" for any key, so a caller cannot detect a missing text by
  // testing for an empty string.
  std::string GetText(const std::string&) override { return "empty"; }
  void CloseApp() override;
  void ResetConsent() override;

 private:
  static void Log(const std::string& message);
  // The core, or none (logged) when the scene has none.
  static QKAdsManager* Core();

  // Copied into the listeners and the completion callback, which test it before use.
  engine::Ref<QkAds> facade;
  // Written only by the completion callback in Initialize and not set back to false afterwards.
  bool isLoadingComplete = false;
};
