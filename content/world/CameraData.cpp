/*
 * Loads the camera settings from JSON, passing the allowed range with each number it reads, and
 * returns them by value.
 */
#include "content/world/CameraData.h"

namespace content {

CameraData loadCameraData(const std::string& directory) {
  const DataFile file = DataFile::load("camera.json", directory);
  const DataNode& root = file.root();
  CameraData data;
  // The nitro view widens from here and narrows back to 60 at most.
  data.fieldOfView = static_cast<float>(root.getFloat("fieldOfView", 20.0, 60.0));
  // The least and greatest counts are equal, so the file must hold exactly one entry per camera,
  // and an entry's position decides which preset it fills.
  const std::vector<DataNode> presets = root.getArray("presets", data.presets.size(), data.presets.size());
  for (std::size_t i = 0; i < presets.size(); ++i) {
    Camara& preset = data.presets[i];
    preset.Altura = static_cast<float>(presets[i].getFloat("Altura", 0.5, 50.0));
    preset.Inclinacion = static_cast<float>(presets[i].getFloat("Inclinacion", -30.0, 80.0));
    preset.DesplazamientoZ = static_cast<float>(presets[i].getFloat("DesplazamientoZ", 0.0, 100.0));
    preset.PlayerPos = presets[i].getBool("PlayerPos");
  }
  return data;
}

}  // namespace content
