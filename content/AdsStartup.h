#pragma once

namespace content {

// Adds the ads framework and the remote configuration to the scene being built: the
// core, the facade, the language component, the three cloud service components, and
// a stand-in for the launch sequence that starts remote configuration, then the
// facade (Initialize, then the connection watchdog), so that every start reaches the
// ads configuration server. Call it from the first scene's builder.
void addAdsStartup();

}  // namespace content
