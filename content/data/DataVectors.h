#pragma once

#include <string>
#include <vector>

#include "content/data/DataFile.h"
#include "engine/core/Math.h"

namespace content {

// Vectors and colours of the data files, with the same checks and messages as the
// scalar readers: [x, y, z] each in min..max; colours [r, g, b] or [r, g, b, a] in 0..1.
engine::vec3 getVec3(const DataNode& node, const std::string& key, float min, float max);
engine::vec2 getVec2(const DataNode& node, const std::string& key, float min, float max);
engine::vec4 getColour(const DataNode& node, const std::string& key);
std::vector<float> getFloats(const DataNode& node, const std::string& key, float min, float max, std::size_t minCount,
                             std::size_t maxCount);

}  // namespace content
