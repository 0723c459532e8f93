/*
 * Listens to the ads facade for as long as it lives: request() starts the exit moment, and
 * OnAdClose() ends it by quitting.
 */
#include "app/hosts/WindowCloseRequest.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/QKAdsManager.h"
#include "game/ads/QkAds.h"

WindowCloseRequest::WindowCloseRequest() {
  if (QkAds* ads = QkAds::GetInstance()) ads->AddListener(this);
}

WindowCloseRequest::~WindowCloseRequest() {
  if (QkAds* ads = QkAds::GetInstance()) ads->RemoveListener(this);
}

void WindowCloseRequest::request() {
  QKAdsManager* core = QKAdsManager::GetInstance();
  if (requested_ || !core || !QkAds::GetInstance()) {
    engine::application().quit();
    return;
  }
  requested_ = true;
  core->OnApplicationExit();
}

// The result does not matter, but the placement does: other ads close without quitting.
void WindowCloseRequest::OnAdClose(Placements placement, bool result) {
  if (placement == Placements::Exit) engine::application().quit();
}
