#pragma once

#include "engine/core/World.h"

class Checkpoint;
class CameraController;

namespace content {

// The long-lived registry object: tag "TemplatesList", a TemplatesList filled with
// the road pieces of every road type (data/road.json), the player cars, the effects
// and the cow. Throws content::DataFileError for a broken road.json.
engine::TemplatePtr templatesListTemplate();

// The sky of a run by day or by night: the cameras' background (the fog's colour too),
// the ambient light, the sun or moon, where the fog begins and closes.
struct SkyLook {
  engine::vec4 background;
  engine::vec4 ambient;
  engine::vec4 sunColour;
  float sunIntensity;
  float fogStart;
  float fogEnd;
};
const SkyLook& skyLook(bool night);

// What the run scene gets from the world side.
struct RunWorld {
  Checkpoint* checkpoint = nullptr;    // the gate
  CameraController* camera = nullptr;  // on "Main Camera"
};

// Builds the world objects of a run scene: "Main Camera" with its presets
// (data/camera.json), the checkpoint gate "Checkpoint" at its first place, the sun
// or moon with the sky's ambient light and fog, and at night the road lights
// "RoadLights". Throws content::DataFileError for a broken road.json or camera.json.
RunWorld buildRunWorld(bool night);

}  // namespace content
