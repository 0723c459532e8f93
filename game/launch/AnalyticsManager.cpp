/*
 * Logs one line when the component awakes and does nothing else.
 */
#include "game/launch/AnalyticsManager.h"

#include "game/common/Logger.h"

void AnalyticsManager::awake() { Logger::Log("AnalyticsManager", "AnalyticsManager created"); }
