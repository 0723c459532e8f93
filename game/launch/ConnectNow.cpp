/*
 * Acts once, at scene start, when the ads facade reports both a reconnection available and a retry
 * left. It swaps the menu for the overlay, asks for fresh consent information and starts a task
 * that polls the answer. Acceptance and a timeout both give the menu back; acceptance also goes on
 * to start the ad services.
 */
#include "game/launch/ConnectNow.h"

#include "game/ads/QkAds.h"
#include "game/common/Logger.h"

namespace {
void Log(const std::string& message, logType type = logType::debug) { Logger::Log("ConnectNow", message, type); }
}  // namespace

void ConnectNow::start() {
  QkAds* ads = QkAds::GetInstance();
  if (!ads || !ads->IsReconnectionAvailable() || !ads->ConnectionRetry()) return;
  if (block) block->setActive(true);
  if (menu) menu->setActive(false);
  Log("Its time to connect!");
  ads->ConnectionRetryUp();
  ads->UpdateConsentInformation();
  startTask(CheckForConsentResult());
}

engine::Task ConnectNow::CheckForConsentResult() {
  consented = false;
  Log("Check for consent result");
  float waited = 0;
  while (!consented) {
    QkAds* ads = QkAds::GetInstance();
    consented = ads && ads->isConsentAccepted();
    Log(std::string("Waiting for consent ( ") + (consented ? "True" : "False") + " ) accepted...");
    co_await engine::waitRealSeconds(1);
    waited += 1;
    // With the default bound of 10 there are ten polls, one second apart. Consent found by the
    // tenth still counts, because the bound matters only while the answer is no.
    if (!consented && waited >= consentBoundSeconds) {
      Log("No consent accepted; back to the menu without the ad services", logType::warning);
      GiveTheMenuBack();
      co_return;
    }
  }
  GiveTheMenuBack();
  if (QkAds* ads = QkAds::GetInstance()) ads->InitializeServices(false);
  Log("Concent Accepted. Ad initialization will continue");
}

void ConnectNow::GiveTheMenuBack() {
  if (block) block->setActive(false);
  if (menu) menu->setActive(true);
}
