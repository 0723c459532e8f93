/*
 * Declares the operations, all pure virtual, through which QkAds drives an ads platform. QkAds
 * forwards its own calls to methods of the same or a similar name, so a change here touches both
 * the facade and the platforms.
 */
#pragma once

#include <string>

#include "game/common/AdsEnums.h"

// What the facade asks of the ads platform it runs on.
class IPlatforms {
 public:
  // Virtual so that a platform can be deleted through a pointer to this interface.
  virtual ~IPlatforms() = default;
  virtual void Initialize() = 0;
  virtual bool IsConsentAccepted() = 0;
  virtual void InitializeServices(const std::string& game, bool ccpa, const std::string& providersSettings) = 0;
  virtual void UpdateConsentInformation() = 0;
  virtual bool LoadingComplete() = 0;
  virtual int GetIntProperty(const std::string& key, int default_value) = 0;
  virtual std::string GetStringProperty(const std::string& key, const std::string& default_value) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ExitGame() = 0;
  virtual void EnterGame() = 0;
  virtual bool IsRewardedAvailable() = 0;
  // The Show calls return nothing; AndroidPlatform brings ad results back through the handlers it
  // subscribes in Initialize().
  virtual void ShowBanner() = 0;
  virtual void ShowRewarded() = 0;
  virtual void OnLoaded() = 0;
  virtual void OnLose() = 0;
  virtual void OnWin() = 0;
  virtual void OnExitGame() = 0;
  virtual void OnRate() = 0;
  virtual void ShowRate() = 0;
  virtual bool RateAvailable() = 0;
  virtual void OnShare() = 0;
  virtual void ShowNativeMessage(const std::string& message) = 0;
  virtual void OnPurchaseComplete() = 0;
  virtual void SetLanguage(const std::string& language) = 0;
  virtual std::string GetDeviceLanguage() = 0;
  virtual std::string GetText(const std::string& key) = 0;
  virtual void CloseApp() = 0;
  virtual void ResetConsent() = 0;
};
