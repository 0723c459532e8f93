#pragma once

namespace content {

// "SceneLoading": the game's name, a bar and a percentage over a dark screen while the
// loader brings the resources in, one a frame; laid out as the first scene, in the
// middle of any window.
void buildLoadingScene();

}  // namespace content
