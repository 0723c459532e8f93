#pragma once

namespace content {

// The long-lived objects that the loading scene makes (the template registry, the music
// player, the leaderboards); a scene opened straight away makes those still missing.
void buildLongLivedWhenMissing();

}  // namespace content
