/*
 * Runs the data loaders one after another on the same directory and keeps none of their results;
 * an error thrown by one leaves the call at once, so the files after it stay unchecked.
 */
#include "content/GameDataCheck.h"

#include "content/StoreContent.h"
#include "content/data/HudLayout.h"
#include "content/launch/PrivacyData.h"
#include "content/run/GameData.h"
#include "content/traffic/TrafficData.h"
#include "content/vehicles/CarData.h"
#include "content/world/CameraData.h"
#include "content/world/RoadData.h"
#include "game/run/Game.h"

namespace content {

void checkGameData(const std::string& directory) {
  Game tuning;  // off every world: only its tuning fields are filled
  loadGameData(tuning, directory);
  loadHudLayout(directory);
  loadPrivacyData(directory);
  loadRoadData(directory);
  loadCameraData(directory);
  loadTrafficData(directory);
  loadCarData(directory);
  checkStoreData(directory);
}

}  // namespace content
