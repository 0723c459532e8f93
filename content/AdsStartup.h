#pragma once

namespace content {

// Adds the long-lived services to the scene being built: the ads framework and the
// remote configuration (the core, the facade, the language component, the three cloud
// service components), the leaderboards ("LeaderBoard"), the consent manager with its
// popups, and a stand-in for the launch sequence. The stand-in starts remote
// configuration, then the facade; online it signs in to the leaderboards and, when the
// first scene is still up, settles privacy consent before the connection watchdog
// starts, so that every start reaches the ads configuration server. Call it from the
// first scene's builder.
void addAdsStartup();

}  // namespace content
