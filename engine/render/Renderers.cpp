/*
 * Looks up named material values and counts animation triggers. Look-ups go through find, so
 * asking for an unknown name gives the fallback or 0 and adds no entry to the map.
 */
#include "engine/render/Renderers.h"

namespace engine {

float Material::getFloat(const std::string& key, float fallback) const {
  auto it = floats.find(key);
  return it == floats.end() ? fallback : it->second;
}

vec4 Material::getColor(const std::string& key, const vec4& fallback) const {
  auto it = colors.find(key);
  return it == colors.end() ? fallback : it->second;
}

MaterialPtr makeMaterial(const vec4& color, Shading shading, std::string name) {
  auto material = std::make_shared<Material>();
  material->color = color;
  material->shading = shading;
  material->name = std::move(name);
  return material;
}

void Animator::setTrigger(const std::string& name) {
  // operator[] starts an unknown name at 0, so its first trigger counts 1.
  ++fired_[name];
  lastTrigger_ = name;
}

int Animator::triggerCount(const std::string& name) const {
  auto it = fired_.find(name);
  return it == fired_.end() ? 0 : it->second;
}

}  // namespace engine
