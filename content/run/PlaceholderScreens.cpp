#include "content/run/PlaceholderScreens.h"

#include <string>

#include "content/run/ScreenSpace.h"
#include "engine/render/Renderers.h"
#include "game/run/PlaceholderEndScreen.h"
#include "game/run/PlaceholderPauseScreen.h"
#include "game/run/PlaceholderReviveScreen.h"

namespace content {

namespace {
template <class Behaviour>
engine::TemplatePtr placeholder(const std::string& name, const std::string& title, const std::string& hint) {
  return engine::makeTemplate(name, [title, hint](engine::GameObject& root) {
    root.setLayer(kScreenLayer);
    root.addComponent<Behaviour>();
    engine::GameObject& panel = root.world().createObject("Panel", &root.transform());
    panel.setLayer(kScreenLayer);
    panel.transform().setLocalPosition(kScreenPlane);
    auto& back = panel.addComponent<engine::SpriteRenderer>();
    back.size = {8, 3.5f};
    back.color = {0, 0, 0, 0.6f};
    auto addText = [&](const std::string& caption, float y, float size) {
      engine::GameObject& line = root.world().createObject("Text", &panel.transform());
      line.setLayer(kScreenLayer);
      line.transform().setLocalPosition({0, y, -0.01f});
      auto& text = line.addComponent<engine::TextMesh>();
      text.text = caption;
      text.characterSize = size;
    };
    addText(title, 0.5f, 1.0f);
    addText(hint, -0.5f, 0.35f);
    addText("(placeholder screen)", -1.2f, 0.3f);
  });
}
}  // namespace

engine::TemplatePtr placeholderPauseScreenTemplate() {
  return placeholder<PlaceholderPauseScreen>("PlaceholderPauseScreen", "PAUSED", "touch to go on");
}

engine::TemplatePtr placeholderReviveScreenTemplate() {
  return placeholder<PlaceholderReviveScreen>("PlaceholderReviveScreen", "OUT OF THE RACE", "touch to end the run");
}

engine::TemplatePtr placeholderEndScreenTemplate() {
  return placeholder<PlaceholderEndScreen>("PlaceholderEndScreen", "RUN OVER", "coins paid in");
}

}  // namespace content
