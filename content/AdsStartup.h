#pragma once

namespace content {

// Adds the long-lived services to the scene being built: the ads core, the facade, the
// language component, the three cloud service components, the leaderboards
// ("LeaderBoard"), the consent manager with its popups, and the launch sequence that
// brings them up in order and then leaves for the loading scene. Call it from the first
// scene's builder.
void addAdsStartup();

}  // namespace content
