#pragma once

namespace content::screens {

// The scenes of a single screen seen through their own "GUI Camera": the options of
// the main menu and the input selection before the first run.
void buildOptionsScene();
void buildInputSelectionScene();

}  // namespace content::screens
