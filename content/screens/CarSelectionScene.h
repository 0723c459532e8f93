#pragma once

namespace content {

// "SceneCarSelection": the garage, a lit turntable under the car and its screen.
void buildCarSelectionScene();

}  // namespace content
