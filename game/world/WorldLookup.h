#pragma once

class Game;
class TemplatesList;
class CameraController;

// How the world's components find the run's long-lived partners: by the object
// names "Game" and "Main Camera" and the tag "TemplatesList". Each returns nullptr
// when the object or its component is missing.
namespace world_lookup {

Game* findGame();
TemplatesList* findTemplatesList();
CameraController* findMainCamera();

}  // namespace world_lookup
