/*
 * Makes the cow's template: each build tags the root, gives it one box to collide with and adds
 * coloured shapes as the visible body, then ends with the controller, which is handed its Animator
 * at once.
 */
#include "content/world/CowTemplate.h"

#include "content/world/WorldParts.h"
#include "engine/render/Renderers.h"
#include "game/common/ObjectNames.h"
#include "game/world/CowController.h"

namespace content {

engine::TemplatePtr cowTemplate() {
  return engine::makeTemplate("CowHD", [](engine::GameObject& root) {
    root.setTag(ObjectTags::cow);
    addBox(root, {0, 0.85f, 0}, {0.9f, 1.7f, 2.3f});
    const engine::vec4 white{0.95f, 0.94f, 0.9f, 1};
    const engine::vec4 black{0.08f, 0.08f, 0.08f, 1};
    const engine::vec4 pink{0.9f, 0.6f, 0.6f, 1};
    addShape(root, "Body", Shape::Box, {0, 1.1f, 0}, {0.85f, 0.8f, 1.8f}, white);
    // The patches stand a little proud of the body so that they show: this one reaches x 0.45,
    // where the body ends at 0.425.
    addShape(root, "Patch", Shape::Box, {0.3f, 1.25f, 0.2f}, {0.3f, 0.5f, 0.7f}, black);
    addShape(root, "Patch", Shape::Box, {-0.3f, 1.0f, -0.4f}, {0.3f, 0.45f, 0.5f}, black);
    addShape(root, "Head", Shape::Box, {0, 1.45f, 1.1f}, {0.5f, 0.5f, 0.6f}, white);
    addShape(root, "Muzzle", Shape::Box, {0, 1.3f, 1.45f}, {0.4f, 0.3f, 0.2f}, pink);
    for (float x : {-0.3f, 0.3f}) addShape(root, "Horn", Shape::Cone, {x, 1.8f, 1.0f}, {0.08f, 0.25f, 0.08f}, white);
    for (float x : {-0.3f, 0.3f}) {
      // Legs 0.7 high and centred at 0.35 reach from the ground to the body's underside at 0.7.
      for (float z : {-0.7f, 0.7f}) addShape(root, "Leg", Shape::Cylinder, {x, 0.35f, z}, {0.18f, 0.7f, 0.18f}, white);
    }
    root.addComponent<CowController>()._animator = &root.addComponent<engine::Animator>();
  });
}

}  // namespace content
