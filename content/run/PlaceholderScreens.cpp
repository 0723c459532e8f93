/*
 * Turns a name and a title into a template for each of three screens. Instantiating one builds a
 * dark see-through panel on the screen layer, with the title and a fixed note below it. No
 * collider or behaviour component is added here.
 */
#include "content/run/PlaceholderScreens.h"

#include <string>

#include "content/run/ScreenSpace.h"
#include "engine/render/Renderers.h"

namespace content {

namespace {
engine::TemplatePtr placeholder(const std::string& name, const std::string& title) {
  // The title is captured by value because the template may be instantiated after placeholder has
  // returned and its arguments are gone.
  return engine::makeTemplate(name, [title](engine::GameObject& root) {
    root.setLayer(kScreenLayer);
    engine::GameObject& panel = root.world().createObject("Panel", &root.transform());
    panel.setLayer(kScreenLayer);
    panel.transform().setLocalPosition(kScreenPlane);
    auto& back = panel.addComponent<engine::SpriteRenderer>();
    back.size = {8, 3.5f};
    back.color = {0, 0, 0, 0.6f};
    auto addText = [&](const std::string& caption, float y, float size) {
      engine::GameObject& line = root.world().createObject("Text", &panel.transform());
      line.setLayer(kScreenLayer);
      // The texts stand 0.01 nearer to the camera than the panel, so the backing does not cover
      // them.
      line.transform().setLocalPosition({0, y, -0.01f});
      auto& text = line.addComponent<engine::TextMesh>();
      text.text = caption;
      text.characterSize = size;
    };
    addText(title, 0.5f, 1.0f);
    addText("(placeholder screen)", -0.8f, 0.4f);
  });
}
}  // namespace

engine::TemplatePtr placeholderPauseScreenTemplate() { return placeholder("PlaceholderPauseScreen", "PAUSED"); }

engine::TemplatePtr placeholderReviveScreenTemplate() { return placeholder("PlaceholderReviveScreen", "REVIVE?"); }

engine::TemplatePtr placeholderEndScreenTemplate() { return placeholder("PlaceholderEndScreen", "RUN OVER"); }

}  // namespace content
