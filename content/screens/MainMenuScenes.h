#pragma once

namespace content {

// "SceneMainMenu", "SceneModeSelection" and "SceneTimeSelection".
void buildMainMenuScene();
void buildModeSelectionScene();
void buildTimeSelectionScene();

}  // namespace content
