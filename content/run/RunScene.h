#pragma once

namespace content {

// Builds a run scene, by day ("SceneInGame") or by night ("SceneInGameNight"): the
// run on "Game" with its sounds, the screen camera with its screen switcher, the
// countdown signs, the world (camera, checkpoint, night lights), the traffic
// spawner's place, and the long-lived registry, leaderboard and music objects when
// the program has none yet. Throws DataFileError when a data file is not sound.
void buildRunScene(bool night);

}  // namespace content
