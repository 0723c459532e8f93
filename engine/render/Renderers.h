#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class Shading { Lit, Unlit, Transparent };

// Colour and named float/colour properties ("_Width" of the bars, "_ReflectColor" of
// car paint). Shared between renderers when the same pointer is given to several.
struct Material {
  std::string name;
  vec4 color{1, 1, 1, 1};
  Shading shading = Shading::Lit;
  std::map<std::string, float> floats;
  std::map<std::string, vec4> colors;

  float getFloat(const std::string& key, float fallback = 0) const;
  void setFloat(const std::string& key, float value) { floats[key] = value; }
  vec4 getColor(const std::string& key, const vec4& fallback = vec4{0}) const;
  void setColor(const std::string& key, const vec4& value) { colors[key] = value; }
};
using MaterialPtr = std::shared_ptr<Material>;
MaterialPtr makeMaterial(const vec4& color, Shading shading = Shading::Lit, std::string name = {});

// Draws a mesh with one material (or one per sub-range, kept simple: first is used
// for the whole mesh unless the mesh has per-vertex colours).
class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  std::vector<MaterialPtr> materials;
  bool castShadows = true;

  Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
};

// A flat coloured quad of `size` in the object's x/y plane, optionally with a named
// image drawn by the renderer ("glass_cracked", ...).
class SpriteRenderer : public Component {
 public:
  vec2 size{1, 1};
  vec4 color{1, 1, 1, 1};
  std::string image;
  int sortingOrder = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text in the object's x/y plane; characterSize is the height of a line in world units.
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  vec4 color{1, 1, 1, 1};
  bool bold = false;
};

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  vec4 color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
};

// Scene-wide look: ambient light and distance fog.
struct Environment {
  vec4 ambient{0.45f, 0.45f, 0.5f, 1};
  bool fog = false;
  vec4 fogColor{0.6f, 0.7f, 0.8f, 1};
  float fogStart = 80.0f;
  float fogEnd = 400.0f;
};

// Simple particles: the renderer simulates and draws them; the model keeps the
// settings and the emission requests.
class ParticleSystem : public Component {
 public:
  vec4 startColor{1, 0.8f, 0.3f, 1};
  float startSize = 0.2f;
  float startSpeed = 3.0f;
  float lifetime = 0.5f;
  float emissionRate = 0.0f;  // particles per second while playing
  float spread = 20.0f;       // degrees around the object's forward axis
  float gravityModifier = 0.3f;  // share of the world's gravity pulling the particles down
  float inheritVelocity = 0.0f;  // share of the velocity of the body the system rides on
  bool additive = true;          // glowing (sparks, flames) or solid (debris, smoke)
  bool loop = true;
  bool playOnAwake = true;

  void awake() override { playing_ = playOnAwake; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void emit(int count) { pendingBurst_ += count; }
  int takeBurst() { return std::exchange(pendingBurst_, 0); }

 private:
  bool playing_ = false;
  int pendingBurst_ = 0;
};

// Named animation triggers; the last fired trigger and a count per name stay
// readable so tests and the renderer can react.
class Animator : public Component {
 public:
  void setTrigger(const std::string& name);
  int triggerCount(const std::string& name) const;
  const std::string& lastTrigger() const { return lastTrigger_; }

 private:
  std::map<std::string, int> fired_;
  std::string lastTrigger_;
};

}  // namespace engine
