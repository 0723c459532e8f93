#include "content/run/InGameScreen.h"

#include <string>

#include "content/meshes/Primitives.h"
#include "content/screens/ScreenSpace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"
#include "game/common/ButtonNames.h"
#include "game/common/Configuration.h"
#include "game/common/ObjectNames.h"
#include "game/hud/HUD.h"
#include "game/hud/HudLayoutFit.h"
#include "game/hud/LabelsHud.h"
#include "game/hud/LevelBarHealth.h"
#include "game/hud/LevelBarNitro.h"
#include "game/hud/ShowBar.h"
#include "game/hud/TouchControlsLook.h"

namespace content {

namespace {
using engine::vec2;
using engine::vec3;
using engine::vec4;

const vec4 kControlColour{0.05f, 0.05f, 0.08f, 0.45f};
const vec4 kNitroColour{0.1f, 0.35f, 0.95f, 0.7f};
const vec4 kPanelColour{0, 0, 0, 0.5f};
const vec4 kSpeedColour{1, 0.85f, 0.2f, 1};
const vec4 kCaptionColour{1, 1, 1, 0.75f};
// A bonus panel sits this far in from the screen edge: its slide of two units takes it
// wholly off the screen.
constexpr float kPanelWidth = 1.9f;
// The centre starts 1.0 inside the edge and a slide of 2 puts it 1.0 outside; half the width is
// 0.95, so the panel's near side ends 0.05 beyond the edge.
constexpr float kPanelInset = 1.0f;
constexpr float kControlDepth = 0.2f;  // the touch ray meets the front of this box

// Every object below the root is made here, so each one gets the screen layer explicitly and none
// depends on its parent for it.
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

engine::GameObject& caption(engine::GameObject& parent, const std::string& words, const vec3& position,
                            engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  engine::TextMesh& label = text(parent, "Caption", position, 0.3f, anchor);
  label.text = words;
  label.color = kCaptionColour;
  return label.gameObject();
}

const vec2 kTopLeft{-1, 1}, kTopRight{1, 1}, kTop{0, 1}, kBottom{0, -1}, kLeft{-1, 0}, kRight{1, 0};

// Keeps the object at its edge or corner of the screen, from where it is now.
void anchor(HudLayoutFit& fit, engine::GameObject& object, const vec2& corner,
            HudLayoutFit::Fit how = HudLayoutFit::Fit::Place) {
  // Records the position and scale as they are at this moment, and the fit component writes them
  // back on each pass, so changes made after this call are lost. The position is taken as measured
  // from the screen's centre, which means the parents between the object and "Screen" must sit at
  // zero.
  fit.elements.push_back(
      {&object, corner, object.transform().localPosition(), object.transform().localScale(), how, nullptr});
}

// Button backgrounds: a dark fill reads over the day's road, a light one over the
// night's; a thin light frame outlines every button in both.
const vec4 kNightControlColour{0.5f, 0.55f, 0.7f, 0.4f};
const vec4 kNightAreaColour{0.5f, 0.55f, 0.7f, 0.15f};  // the wide touch areas lie over the bars
const vec4 kControlFrame{1, 1, 1, 0.35f};
constexpr float kFrameWidth = 0.04f;

void controlBackground(engine::GameObject& control, const vec2& size) {
  const bool night = Configuration::Instance().getNightMode();
  const std::string& name = control.name();
  const vec4 nightColour = name.starts_with("area_") ? kNightAreaColour : kNightControlColour;
  sprite(control, size, name == ButtonNames::InRun::btn_nitro ? kNitroColour : night ? nightColour : kControlColour);
  const vec2 half = size * 0.5f;
  const struct {
    vec2 at, size;
  } edges[] = {{{0, half.y}, {size.x, kFrameWidth}},
               {{0, -half.y}, {size.x, kFrameWidth}},
               {{-half.x, 0}, {kFrameWidth, size.y}},
               {{half.x, 0}, {kFrameWidth, size.y}}};
  for (const auto& edge : edges) sprite(child(control, "Frame", {edge.at, -0.005f}), edge.size, kControlFrame);
}

void addControls(HudLayoutFit& fit, TouchControlsLook& look, engine::GameObject& parent,
                 const std::vector<HudControl>& controls) {
  for (const HudControl& control : controls) {
    engine::GameObject& object = child(parent, control.name, {control.position, 0});
    look.controls.emplace_back(object);
    object.addComponent<engine::BoxCollider>().setSize({control.size, kControlDepth});
    controlBackground(object, control.size);
    text(object, "Label", {0, 0, -0.01f}, 0.45f).text = control.label;
    anchor(fit, object, control.anchor);
  }
}

// Captions of our own for the read-outs that come without one: what the distance
// numbers count down to, and whose lead the race shows.
void readoutCaptions(HudLayoutFit& fit, engine::GameObject& screen, LabelsHud& labels, const vec2& corner) {
  // The caller must have set LabelScore and LabelDistancia before this runs, since both are
  // dereferenced here.
  const bool race = Configuration::Instance().getGameMode() == eGameMode::Race;
  // The caption is placed relative to the score and shares its top anchor, so the two keep their
  // spacing, scaled alike, on a narrow screen.
  const vec3 score = labels.LabelScore->transform().localPosition();
  anchor(fit, caption(screen, "SCORE", score + vec3{-1.7f, 0, 0}, engine::TextAnchor::MiddleRight), kTop);
  anchor(fit, caption(screen, race ? "KM TO FINISH" : "KM", {corner.x, corner.y, 0}, engine::TextAnchor::MiddleLeft),
         kTopLeft);
  // On the label's own object, so it moves and hides with it (scaled by half there).
  engine::GameObject& distancia = labels.LabelDistancia->gameObject();
  // The parent "Lead" is scaled by 0.5, so these values halve on screen: the text sits 0.425 lower
  // and its size of 0.6 becomes 0.3, the size of the other captions.
  engine::TextMesh& under = text(distancia, "Caption", {0, -0.85f, 0}, 0.6f);
  under.text = race ? "RIVAL LEAD" : "KM TO CHECKPOINT";
  under.color = kCaptionColour;
}

// A fill bar: "_Width" of its material is the fill, drawn over a dark back.
engine::MaterialPtr bar(HudLayoutFit& fit, engine::GameObject& parent, const std::string& name, const vec3& position,
                        const vec4& colour) {
  const vec2 size{3.2f, 0.3f};
  // Back and fill share one size and one anchor, so they stay aligned through every fit; the back
  // is pushed 0.01 away from the camera to keep it behind.
  engine::GameObject& back = child(parent, name + "Back", position + vec3{0, 0, 0.01f});
  auto& backRenderer = back.addComponent<engine::MeshRenderer>();
  backRenderer.mesh = meshes::quad(size);
  backRenderer.materials = {engine::makeMaterial({0.1f, 0.1f, 0.1f, 0.8f}, engine::Shading::Unlit)};
  engine::GameObject& fill = child(parent, name, position);
  auto& fillRenderer = fill.addComponent<engine::MeshRenderer>();
  fillRenderer.mesh = meshes::quad(size);
  auto material = engine::makeMaterial(colour, engine::Shading::Unlit, name);
  // The bar starts full. The material is returned so that the level component can change this
  // value later.
  material->setFloat("_Width", 1);
  fillRenderer.materials = {material};
  anchor(fit, back, kBottom);
  anchor(fit, fill, kBottom);
  return material;
}

// The panel slides inside a place kept at the screen's edge; what is seen of it sits
// in the panel's "Look".
ShowBar& panel(HudLayoutFit& fit, engine::GameObject& parent, const std::string& name, const vec3& position,
               const vec2& edge, const std::string& caption, engine::TextMesh*& value) {
  engine::GameObject& place = child(parent, name + "Place", position);
  engine::GameObject& object = child(place, name, vec3{0});
  engine::GameObject& look = child(object, "Look", vec3{0});
  sprite(look, {kPanelWidth, 0.9f}, kPanelColour);
  text(look, "Caption", {0, 0.2f, -0.01f}, 0.3f).text = caption;
  value = &text(look, "Value", {0, -0.15f, -0.01f}, 0.45f);
  anchor(fit, place, edge, HudLayoutFit::Fit::Panel);
  fit.elements.back().look = &look;
  auto& bar = object.addComponent<ShowBar>();
  bar.look = &look;
  return bar;
}
}  // namespace

engine::TemplatePtr inGameScreenTemplate(const HudLayout& layout) {
  return engine::makeTemplate("GuiInGame", [layout](engine::GameObject& root) {
    root.setTag(ObjectTags::HUD);
    root.setLayer(kScreenLayer);
    auto& fit = root.addComponent<HudLayoutFit>();
    fit.screenHalfWidth = layout.screenHalfWidth;
    fit.screenHalfHeight = layout.screenHalfHeight;
    auto& hud = root.addComponent<HUD>();
    hud.Layer = 1u << kScreenLayer;
    auto& labels = root.addComponent<LabelsHud>();
    auto& look = root.addComponent<TouchControlsLook>();
    look.layerMask = hud.Layer;
    engine::GameObject& screen = child(root, "Screen", kScreenPlane);
    const float top = layout.screenHalfHeight;
    const float right = layout.screenHalfWidth;

    engine::GameObject* schemes[] = {&child(screen, "Input1", vec3{0}), &child(screen, "Input2", vec3{0}),
                                     &child(screen, "Input3", vec3{0})};
    for (std::size_t i = 0; i < layout.schemes.size(); ++i) addControls(fit, look, *schemes[i], layout.schemes[i]);
    hud.Input1 = schemes[0];
    hud.Input2 = schemes[1];
    hud.Input3 = schemes[2];
    addControls(fit, look, child(screen, "Controls", vec3{0}), layout.always);

    labels.LabelScore = &text(screen, "LabelScore", {0, top - 0.5f, 0}, 0.7f);
    anchor(fit, labels.LabelScore->gameObject(), kTop);
    // Across from the distance, in the sky beside the camera button: under the score it
    // sat on the road's vanishing point, over the traffic far ahead.
    engine::GameObject& timer = child(screen, "Timer", {right - 2.2f, top - 0.5f, 0});
    labels.LabelTimer = &text(timer, "LabelTimer", vec3{0}, 0.45f, engine::TextAnchor::MiddleRight);
    caption(timer, "TIME", {0, -0.45f, 0}, engine::TextAnchor::MiddleRight);
    anchor(fit, timer, kTopRight);
    labels.LabelDistance =
        &text(screen, "LabelDistance", {-right + 2.2f, top - 0.5f, 0}, 0.45f, engine::TextAnchor::MiddleLeft);
    anchor(fit, labels.LabelDistance->gameObject(), kTopLeft);
    // The opponent's lead sits at the top, or down by the opponent's lane once the player leads.
    engine::GameObject& lead = child(screen, "Lead", {-4, top - 1.8f, 0});
    lead.transform().setLocalScale(vec3{0.5f});
    anchor(fit, lead, kTop);
    labels.LabelDistancia = &text(lead, "LabelDistancia", {0, -0.4f, 0}, 0.9f);
    engine::GameObject& arrow = child(lead, "FlechitaDistancia", {0, 0, 0});
    text(arrow, "Arrow", {0, 1, 0}, 1.2f).text = '^';
    arrow.setActive(false);  // only a race shows the opponent's lead
    labels.FlechitaDistancia = &arrow;
    // A dark backing keeps the speed readable over the road's markings.
    engine::GameObject& speedBack = child(screen, "SpeedBack", {0, -top + 2.15f, 0.01f});
    sprite(speedBack, {2.4f, 1.4f}, kPanelColour);
    anchor(fit, speedBack, kBottom);
    engine::TextMesh& speed = text(screen, "LabelSpeed", {0, -top + 2.4f, 0}, 0.9f);
    speed.color = kSpeedColour;
    speed.bold = true;
    labels.LabelSpeed = &speed;
    anchor(fit, speed.gameObject(), kBottom);
    anchor(fit, caption(screen, "KPH", {0, -top + 1.7f, 0}), kBottom);
    readoutCaptions(fit, screen, labels, {-right + 2.2f, top - 0.95f});
    anchor(fit, caption(screen, "HEALTH", {-2.0f, -top + 0.8f, 0}), kBottom);
    anchor(fit, caption(screen, "NITRO", {2.0f, -top + 0.8f, 0}), kBottom);

    engine::TextMesh* value = nullptr;
    labels.HighSpeedTimeBar =
        &panel(fit, screen, "HighSpeedTimeBar", {-right + kPanelInset, 2.4f, 0}, kLeft, "HIGH SPEED", value);
    labels.LabelHighSpeedTime = value;
    labels.OppositeDistanceBar =
        &panel(fit, screen, "OppositeDistanceBar", {right - kPanelInset, 2.4f, 0}, kRight, "OPPOSITE", value);
    labels.LabelOppositeDistance = value;
    labels.OverTakesBar =
        &panel(fit, screen, "OverTakesBar", {right - kPanelInset, 1.3f, 0}, kRight, "OVERTAKES", value);
    labels.LabelOverTakes = value;

    auto& health = child(screen, "LevelHealth", vec3{0}).addComponent<LevelBarHealth>();
    health._healthBar = bar(fit, screen, "HealthBar", {-2.0f, -top + 0.4f, 0}, {0.2f, 0.85f, 0.25f, 1});
    labels.levelHealth = &health;
    auto& nitro = child(screen, "LevelNitro", vec3{0}).addComponent<LevelBarNitro>();
    nitro._NitroBar = bar(fit, screen, "NitroBar", {2.0f, -top + 0.4f, 0}, kNitroColour);
    labels.LabelNitro = &nitro;

    engine::GameObject& glass = child(screen, "CrashGlass", {0, 0, -0.5f});
    auto& glassSprite = sprite(glass, {2 * right, 2 * top}, vec4{1}, 100);
    glassSprite.image = "glass_cracked";
    hud._CrashGlass = &glassSprite;
    anchor(fit, glass, vec2{0}, HudLayoutFit::Fit::Fill);
  });
}

}  // namespace content
