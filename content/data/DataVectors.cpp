/*
 * Reads number arrays from a data node: getFloats does the reading, and the vector and colour
 * readers fix its length limits and index the result.
 */
#include "content/data/DataVectors.h"

namespace content {

std::vector<float> getFloats(const DataNode& node, const std::string& key, float min, float max, std::size_t minCount,
                             std::size_t maxCount) {
  std::vector<float> values;
  for (const DataNode& element : node.getArray(key, minCount, maxCount)) {
    values.push_back(static_cast<float>(element.asFloat(min, max)));
  }
  return values;
}

engine::vec3 getVec3(const DataNode& node, const std::string& key, float min, float max) {
  const auto v = getFloats(node, key, min, max, 3, 3);
  return {v[0], v[1], v[2]};
}

engine::vec2 getVec2(const DataNode& node, const std::string& key, float min, float max) {
  const auto v = getFloats(node, key, min, max, 2, 2);
  return {v[0], v[1]};
}

engine::vec4 getColour(const DataNode& node, const std::string& key) {
  const auto v = getFloats(node, key, 0.0f, 1.0f, 3, 4);
  // Three numbers give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1), while a fourth is
  // taken as the alpha.
  return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

}  // namespace content
