/*
 * Builds the launch picture and connects it to the code that drives it. addLaunchLayout creates
 * the title, the status line and the bar under one centred group, and hands back references to
 * them. addLaunchScreen puts that layout on its own root and gives its parts to a LaunchProgress
 * component, which must have them before its first update.
 */
#include "content/launch/LaunchScreen.h"

#include "content/meshes/Primitives.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Runtime.h"
#include "game/launch/LaunchProgress.h"

namespace content {

namespace {
using engine::vec2;
using namespace screens;

const vec2 kBarSize{6.0f, 0.3f};

engine::MaterialPtr bar(engine::GameObject& parent, const std::string& name, const engine::vec3& position) {
  // The camera looks along +z, so the slightly larger z puts the back behind the fill. It is 0.12
  // larger each way, which leaves a rim of 0.06 on every side.
  auto& back = part(parent, name + "Back", position + engine::vec3{0, 0, 0.01f}).addComponent<engine::MeshRenderer>();
  back.mesh = meshes::quad(kBarSize + vec2{0.12f, 0.12f});
  back.materials = {engine::makeMaterial({0.12f, 0.13f, 0.16f, 1}, engine::Shading::Unlit)};
  auto& fill = part(parent, name, position).addComponent<engine::MeshRenderer>();
  fill.mesh = meshes::quad(kBarSize);
  auto material = engine::makeMaterial({0.98f, 0.78f, 0.2f, 1}, engine::Shading::Unlit, name);
  // The bar starts empty; the returned material is the handle through which callers change the
  // fill.
  material->setFloat("_Width", 0);
  fill.materials = {material};
  return material;
}
}  // namespace

LaunchLayout addLaunchLayout(engine::GameObject& root, const std::string& lineName, const std::string& barName) {
  engine::GameObject& middle = anchoredGroup(root, "Middle", screenFrame(), {0, 0});
  label(middle, "Title", {0, 1.1f, 0}, 1.4f, "SKARVEL").bold = true;
  label(middle, "Subtitle", {0, 0.2f, 0}, 0.4f, "an endless highway full of traffic", engine::TextAnchor::MiddleCenter,
        kMenuDimTextColour);
  engine::TextMesh& line = label(middle, lineName, {0, -0.9f, 0}, 0.36f);
  return {middle, line, bar(middle, barName, {0, -1.6f, 0})};
}

void addLaunchScreen(GameLauncher& launcher) {
  engine::GameObject& root = screenRoot("LaunchScreen");
  // Behind the consent popups' veil.
  root.transform().setPosition(root.transform().position() + engine::vec3{0, 0, 1});
  const LaunchLayout layout = addLaunchLayout(root, "LaunchStatus", "LaunchBar");
  auto& progress = root.addComponent<LaunchProgress>();
  progress.launcher = &launcher;
  // The layout is a local, but its middle and line are references, so these pointers are to the
  // scene's own objects and outlast this function.
  progress.content = &layout.middle;
  progress.status = &layout.line;
  progress.bar = layout.bar;
  progress.update();  // the first frame already says what is happening
}

}  // namespace content
