#include "content/run/InGameScreen.h"

#include <string>

#include "content/meshes/Primitives.h"
#include "content/run/ScreenSpace.h"
#include "engine/render/Renderers.h"
#include "game/hud/HUD.h"
#include "game/hud/LabelsHud.h"
#include "game/hud/LevelBarHealth.h"
#include "game/hud/LevelBarNitro.h"
#include "game/hud/ScreenHitArea.h"
#include "game/hud/ShowBar.h"

namespace content {

namespace {
using engine::vec2;
using engine::vec3;
using engine::vec4;

const vec4 kControlColour{0.05f, 0.05f, 0.08f, 0.45f};
const vec4 kNitroColour{0.1f, 0.35f, 0.95f, 0.7f};
const vec4 kPanelColour{0, 0, 0, 0.5f};
const vec4 kSpeedColour{1, 0.85f, 0.2f, 1};

engine::GameObject& child(engine::GameObject& parent, const std::string& name, const vec3& position) {
  engine::GameObject& object = parent.world().createObject(name, &parent.transform());
  object.setLayer(kScreenLayer);
  object.transform().setLocalPosition(position);
  return object;
}

engine::TextMesh& text(engine::GameObject& parent, const std::string& name, const vec3& position, float size,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  auto& label = child(parent, name, position).addComponent<engine::TextMesh>();
  label.characterSize = size;
  label.anchor = anchor;
  return label;
}

engine::SpriteRenderer& sprite(engine::GameObject& object, const vec2& size, const vec4& colour, int order = 0) {
  auto& s = object.addComponent<engine::SpriteRenderer>();
  s.size = size;
  s.color = colour;
  s.sortingOrder = order;
  return s;
}

void addControls(engine::GameObject& parent, const std::vector<HudControl>& controls) {
  for (const HudControl& control : controls) {
    engine::GameObject& object = child(parent, control.name, {control.position, 0});
    object.addComponent<ScreenHitArea>().size = control.size;
    sprite(object, control.size, control.name == "btn_nitro" ? kNitroColour : kControlColour);
    text(object, "Label", {0, 0, -0.01f}, 0.45f).text = control.label;
  }
}

// A fill bar: "_Width" of its material is the fill, drawn over a dark back.
engine::MaterialPtr bar(engine::GameObject& parent, const std::string& name, const vec3& position, const vec4& colour) {
  const vec2 size{3.2f, 0.3f};
  engine::GameObject& back = child(parent, name + "Back", position + vec3{0, 0, 0.01f});
  auto& backRenderer = back.addComponent<engine::MeshRenderer>();
  backRenderer.mesh = meshes::quad(size);
  backRenderer.materials = {engine::makeMaterial({0.1f, 0.1f, 0.1f, 0.8f}, engine::Shading::Unlit)};
  engine::GameObject& fill = child(parent, name, position);
  auto& fillRenderer = fill.addComponent<engine::MeshRenderer>();
  fillRenderer.mesh = meshes::quad(size);
  auto material = engine::makeMaterial(colour, engine::Shading::Unlit, name);
  material->setFloat("_Width", 1);
  fillRenderer.materials = {material};
  return material;
}

ShowBar& panel(engine::GameObject& parent, const std::string& name, const vec3& position, const std::string& caption,
               engine::TextMesh*& value) {
  engine::GameObject& object = child(parent, name, position);
  sprite(object, {2.6f, 0.9f}, kPanelColour);
  text(object, "Caption", {0, 0.2f, -0.01f}, 0.3f).text = caption;
  value = &text(object, "Value", {0, -0.15f, -0.01f}, 0.45f);
  return object.addComponent<ShowBar>();
}
}  // namespace

engine::TemplatePtr inGameScreenTemplate(const HudLayout& layout) {
  return engine::makeTemplate("GuiInGame", [layout](engine::GameObject& root) {
    root.setTag("HUD");
    root.setLayer(kScreenLayer);
    auto& hud = root.addComponent<HUD>();
    hud.Layer = 1u << kScreenLayer;
    auto& labels = root.addComponent<LabelsHud>();
    engine::GameObject& screen = child(root, "Screen", kScreenPlane);
    const float top = layout.screenHalfHeight;
    const float right = layout.screenHalfWidth;

    engine::GameObject* schemes[] = {&child(screen, "Input1", vec3{0}), &child(screen, "Input2", vec3{0}),
                                     &child(screen, "Input3", vec3{0})};
    for (std::size_t i = 0; i < layout.schemes.size(); ++i) addControls(*schemes[i], layout.schemes[i]);
    hud.Input1 = schemes[0];
    hud.Input2 = schemes[1];
    hud.Input3 = schemes[2];
    addControls(child(screen, "Controls", vec3{0}), layout.always);

    labels.LabelScore = &text(screen, "LabelScore", {0, top - 0.5f, 0}, 0.7f);
    labels.LabelTimer = &text(child(screen, "Timer", {0, top - 1.3f, 0}), "LabelTimer", vec3{0}, 0.6f);
    labels.LabelDistance =
        &text(screen, "LabelDistance", {-right + 2.2f, top - 0.5f, 0}, 0.45f, engine::TextAnchor::MiddleLeft);
    // The opponent's lead sits at the top, or down by the opponent's lane once the player leads.
    engine::GameObject& lead = child(screen, "Lead", {-4, top - 1.8f, 0});
    lead.transform().setLocalScale(vec3{0.5f});
    labels.LabelDistancia = &text(lead, "LabelDistancia", {0, -0.4f, 0}, 0.9f);
    engine::GameObject& arrow = child(lead, "FlechitaDistancia", {0, 0, 0});
    text(arrow, "Arrow", {0, 1, 0}, 1.2f).text = "^";
    labels.FlechitaDistancia = &arrow;
    engine::TextMesh& speed = text(screen, "LabelSpeed", {0, -top + 2.4f, 0}, 0.9f);
    speed.color = kSpeedColour;
    speed.bold = true;
    labels.LabelSpeed = &speed;

    engine::TextMesh* value = nullptr;
    labels.HighSpeedTimeBar = &panel(screen, "HighSpeedTimeBar", {-right + 1.4f, 2.4f, 0}, "HIGH SPEED", value);
    labels.LabelHighSpeedTime = value;
    labels.OppositeDistanceBar = &panel(screen, "OppositeDistanceBar", {right - 1.4f, 2.4f, 0}, "OPPOSITE", value);
    labels.LabelOppositeDistance = value;
    labels.OverTakesBar = &panel(screen, "OverTakesBar", {right - 1.4f, 1.3f, 0}, "OVERTAKES", value);
    labels.LabelOverTakes = value;

    auto& health = child(screen, "LevelHealth", vec3{0}).addComponent<LevelBarHealth>();
    health._healthBar = bar(screen, "HealthBar", {-2.0f, -top + 0.4f, 0}, {0.2f, 0.85f, 0.25f, 1});
    labels.levelHealth = &health;
    auto& nitro = child(screen, "LevelNitro", vec3{0}).addComponent<LevelBarNitro>();
    nitro._NitroBar = bar(screen, "NitroBar", {2.0f, -top + 0.4f, 0}, kNitroColour);
    labels.LabelNitro = &nitro;

    engine::GameObject& glass = child(screen, "CrashGlass", {0, 0, -0.5f});
    auto& glassSprite = sprite(glass, {2 * right, 2 * top}, vec4{1}, 100);
    glassSprite.image = "glass_cracked";
    hud._CrashGlass = &glassSprite;
  });
}

}  // namespace content
