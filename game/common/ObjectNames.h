#pragma once

// The names by which the game's code, its scenes and the front end meet: the scenes
// the world loads, the objects found by name, the tags, and what the loader asks
// for. Each is the game's own string, written once here. Preference keys are stored
// data and are kept with the code that reads them: renaming an object or a tag
// must never move a player's saved value.

// The scene names loaded across the game.
namespace SceneNames {
inline constexpr const char* SceneLoading = "SceneLoading";
inline constexpr const char* SceneMainMenu = "SceneMainMenu";
inline constexpr const char* SceneCarSelection = "SceneCarSelection";
inline constexpr const char* SceneModeSelection = "SceneModeSelection";
inline constexpr const char* SceneTimeSelection = "SceneTimeSelection";
inline constexpr const char* SceneInputSelection = "SceneInputSelection";
inline constexpr const char* SceneOptions = "SceneOptions";
inline constexpr const char* SceneInGame = "SceneInGame";
inline constexpr const char* SceneInGameNight = "SceneInGameNight";
}  // namespace SceneNames

// Objects found by name, and what carries each.
namespace ObjectNames {
// The run's own objects, built with the run scene.
inline constexpr const char* Game = "Game";                  // Game, the run itself
inline constexpr const char* CountDown = "CountDown";        // CountDown, before the start
inline constexpr const char* IACarSpawner = "IACarSpawner";  // IACarSpawner, traffic ahead of the car
inline constexpr const char* RoadLights = "RoadLights";      // the night's street lamps

// Cameras. The main one is also where the desktop mixer hears from.
inline constexpr const char* MainCamera = "Main Camera";  // CameraController in a run
inline constexpr const char* GUICamera = "GUI Camera";    // the screens' camera; its rays read the buttons

// Long-lived from the loader (or the first scene) on.
inline constexpr const char* TemplatesList = "TemplatesList";  // TemplatesList, the template registry
inline constexpr const char* MusicSource = "MusicSource";      // MusicController on its AudioSource
inline constexpr const char* LeaderBoard = "LeaderBoard";      // GameServicesManager

// On a road piece, and what drives on it.
inline constexpr const char* FrontLimit = "FrontLimit";           // under a piece's RoadSpawner: where the next goes
inline constexpr const char* CrossRoad = "CrossRoad";             // a crossing of the scenery, where cross traffic runs
inline constexpr const char* TransversalCar = "Transversal Car";  // IACarTransversal, a cross-traffic car
// A skid mark and its child that the desktop renderer draws as a trail.
inline constexpr const char* SkidMark = "SkidMark";
inline constexpr const char* Mark = "Mark";

// Screen objects that another file looks up.
inline constexpr const char* ButtonCaption = "Caption";     // the text of a screen button
inline constexpr const char* ConfirmDialog = "Dialog";      // the car selection's yes/no question
inline constexpr const char* ConfirmQuestion = "Question";  // its text, under ConfirmDialog
}  // namespace ObjectNames

// Tags, and what carries each.
namespace ObjectTags {
inline constexpr const char* PlayerCar = "PlayerCar";          // the player's car
inline constexpr const char* IACarRace = "IACarRace";          // the race opponent
inline constexpr const char* IACar = "IACar";                  // a traffic car
inline constexpr const char* cow = "cow";                      // a cow on the road
inline constexpr const char* Road = "Road";                    // a road piece and its edges
inline constexpr const char* CarShadow = "CarShadow";          // a car's shadow, none at night
inline constexpr const char* TemplatesList = "TemplatesList";  // the template registry
inline constexpr const char* HUD = "HUD";                      // the in-run screen
inline constexpr const char* ButtonEffect = "ButtonEffect";    // the tinted look of a screen button
}  // namespace ObjectTags

// What the loader of "SceneLoading" asks for, in its order. The two it keeps are
// named after their resource, so those are the objects' names as well.
namespace ResourceNames {
inline constexpr const char* TemplatesObjects = "TemplatesObjects";
inline constexpr const char* TemplatesPlayerCars = "TemplatesPlayerCars";
inline constexpr const char* TemplatesIAcars = "TemplatesIAcars";
inline constexpr const char* TemplatesRoads = "TemplatesRoads";
inline constexpr const char* TemplatesList = ObjectNames::TemplatesList;
inline constexpr const char* MusicTrack = "Music/tr";  // followed by 1 … 4
inline constexpr const char* MusicSource = ObjectNames::MusicSource;
}  // namespace ResourceNames
