/*
 * Writes one log line on waking and does nothing else.
 */
#include "game/launch/AnalyticsManager.h"

#include "game/launch/Logger.h"

void AnalyticsManager::awake() { Logger::Log("AnalyticsManager", "AnalyticsManager created"); }
