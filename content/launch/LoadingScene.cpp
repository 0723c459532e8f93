#include "content/launch/LoadingScene.h"

#include "content/launch/GameResources.h"
#include "content/meshes/Primitives.h"
#include "content/screens/ScreenCamera.h"
#include "content/screens/ScreenSpace.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "game/run/Main.h"

namespace content {

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

constexpr float kHalfHeight = 3.84f;  // the view's half height in screen units

engine::GameObject& screenObject(const std::string& name, const vec3& position) {
  engine::GameObject& object = engine::world().createObject(name);
  object.setLayer(kScreenLayer);
  object.transform().setPosition(kScreenPlane + position);
  return object;
}

engine::TextMesh& caption(const std::string& name, const vec3& position, float size, const std::string& words) {
  auto& text = screenObject(name, position).addComponent<engine::TextMesh>();
  text.text = words;
  text.characterSize = size;
  return text;
}

engine::MaterialPtr progressBar() {
  const vec2 size{6.0f, 0.35f};
  auto& back = screenObject("ProgressBack", {0, -1.2f, 0.01f}).addComponent<engine::MeshRenderer>();
  back.mesh = meshes::quad(size + vec2{0.12f, 0.12f});
  back.materials = {engine::makeMaterial({0.12f, 0.13f, 0.16f, 1}, engine::Shading::Unlit)};
  auto& fill = screenObject("ProgressBar", {0, -1.2f, 0}).addComponent<engine::MeshRenderer>();
  fill.mesh = meshes::quad(size);
  auto material = engine::makeMaterial({0.98f, 0.78f, 0.2f, 1}, engine::Shading::Unlit, "ProgressBar");
  material->setFloat("_Width", 0);
  fill.materials = {material};
  return material;
}

}  // namespace

void buildLoadingScene() {
  engine::World& world = engine::world();
  addScreenCamera(kHalfHeight, engine::vec4{0.04f, 0.05f, 0.09f, 1});

  caption("Title", {0, 1.0f, 0}, 1.4f, "SKARVEL").bold = true;
  caption("Subtitle", {0, 0.1f, 0}, 0.4f, "loading the highway");
  auto& percent = caption("Percent", {0, -2.0f, 0}, 0.45f, "0 %");

  engine::GameObject& loaderObject = world.createObject("Main");
  auto& loader = loaderObject.addComponent<Main>();
  loader.text = &percent;
  loader._progressBar = progressBar();
  loader.templates = gameResourceTemplate;
  loader.assets = preloadGameAsset;
}

}  // namespace content
