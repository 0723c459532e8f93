#pragma once

#include <array>
#include <string>

#include "content/data/DataFile.h"
#include "game/common/GameEnums.h"
#include "game/world/Camara.h"

namespace content {

// data/camera.json: the three chase-camera presets (by eCamara) and the normal field
// of view.
struct CameraData {
  float fieldOfView = 60;
  std::array<Camara, static_cast<int>(eCamara::MaxCamaras)> presets;
};

// Reads and checks camera.json; throws DataFileError naming the key at fault.
CameraData loadCameraData(const std::string& directory = DataFile::defaultDirectory());

}  // namespace content
