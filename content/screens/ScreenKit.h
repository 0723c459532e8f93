#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderers.h"
#include "game/common/ObjectNames.h"

// What every screen is made of, on the screen layer in front of the "GUI Camera":
// groups held at a point of the view, labels, panels, buttons with press feedback and
// toggles. Two families of screens look a little different: the menus (main menu, mode
// and time selection, the garage) and the popups (options, input selection, revive, end
// of run, consent).
namespace content::screens {

// The screen a layout is drawn for (at screen scale 1): the view of the "GUI
// Camera", 2 x halfWidth by 2 x halfHeight units.
struct ScreenFrame {
  float halfWidth = 0;
  float halfHeight = 0;
};

// The menus' frame: 5:3 exactly.
inline constexpr ScreenFrame kMenuFrame{5.0f * 5.0f / 3.0f, 5.0f};
// The popups' frame, the in-run screen's of hud.json (8.333 by 5: a hair narrower).
ScreenFrame screenFrame();

// Colours. Where the two families give one role different values, the name says whose
// it is.
inline constexpr engine::vec4 kTextColour{1, 1, 1, 1};
inline constexpr engine::vec4 kMenuButtonColour{0.13f, 0.16f, 0.25f, 0.92f};
inline constexpr engine::vec4 kMenuAccentColour{0.96f, 0.62f, 0.12f, 0.95f};  // the way on: play, buy, yes
inline constexpr engine::vec4 kMenuDimTextColour{0.75f, 0.8f, 0.9f, 1};
inline constexpr engine::vec4 kMenuDialogColour{0.02f, 0.03f, 0.06f, 0.96f};  // the quit and confirmation questions
inline constexpr engine::vec4 kGarageCoinColour{1, 0.85f, 0.3f, 1};
// Behind the options and input selection scenes and the consent screens.
inline constexpr engine::vec4 kPopupBackdropColour{0.06f, 0.08f, 0.13f, 1};
inline constexpr engine::vec4 kPopupButtonColour{0.13f, 0.15f, 0.2f, 0.97f};
inline constexpr engine::vec4 kPopupButtonLitColour{0.95f, 0.6f, 0.1f, 1};
inline constexpr engine::vec4 kPopupPanelColour{0.04f, 0.05f, 0.08f, 0.88f};
inline constexpr engine::vec4 kPopupTitleColour{1, 0.85f, 0.2f, 1};
inline constexpr engine::vec4 kPopupHintColour{1, 1, 1, 0.7f};
inline constexpr engine::vec4 kPopupCoinColour{1, 0.8f, 0.25f, 1};
inline constexpr engine::vec4 kOnColour{0.25f, 0.8f, 0.35f, 1};  // a toggle that is on
inline constexpr engine::vec4 kDimColour{0, 0, 0, 0.55f};        // the veil over what is behind a popup

// Depths from the group or button an object is on: what is nearer the camera (lower) is
// drawn over and is met first by a touch.
inline constexpr float kTextDepth = -0.02f;  // text, over the panel or button it is on
inline constexpr float kPanelDepth = 0.02f;  // a menu's panel, behind its group's buttons
inline constexpr float kPopupDepth = -0.6f;  // a popup over its screen

// How a family draws its buttons. Screens find the caption by its name and the look
// by its tag, "ButtonEffect".
struct ButtonStyle {
  engine::vec4 colour;                 // the look at rest
  engine::vec4 pressedColour;          // the look while a touch is on it
  float lookDepth = 0;                 // the look's, from the button
  std::optional<float> pressedGrowth;  // ButtonEffect's scale factor; none keeps its own
  const char* captionName = "";
  float textSize = 0;  // the caption's, unless a button gives its own
};
// A menu button of that colour; it brightens while pressed.
ButtonStyle menuButton(const engine::vec4& colour = kMenuButtonColour);
inline constexpr ButtonStyle kPopupButton{.colour = kPopupButtonColour,
                                          .pressedColour = kPopupButtonLitColour,
                                          .lookDepth = -0.01f,
                                          .pressedGrowth = 0.05f,
                                          .captionName = ObjectNames::ButtonCaption,
                                          .textSize = 0.4f};

// An object on the screen layer.
engine::GameObject& part(engine::GameObject& parent, const std::string& name, const engine::vec3& position);
// A screen's root built straight into a scene, at the screen plane.
engine::GameObject& screenRoot(const std::string& name);
engine::TextMesh& label(engine::GameObject& parent, const std::string& name, const engine::vec3& position, float size,
                        const std::string& words = "", engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                        const engine::vec4& colour = kTextColour);
// Text draws at sorting order 0: a panel under text keeps an order of 0 or below and
// lies behind it.
engine::SpriteRenderer& panel(engine::GameObject& object, const engine::vec2& size, const engine::vec4& colour,
                              int order = 0);
// A button: a collider named for its action (what a touch's ray meets), its look (a
// sprite tagged "ButtonEffect", with press feedback) and its caption.
engine::GameObject& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           const engine::vec2& position, const engine::vec2& size, const ButtonStyle& style,
                           std::optional<float> textSize = std::nullopt);
// A toggle or choice button whose on-marker (BtnController) lights its edge and says "ON".
engine::GameObject& toggleButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                 const engine::vec2& position, const engine::vec2& size, const ButtonStyle& style,
                                 std::optional<float> textSize = std::nullopt);
// A group held at a point of the view (ScreenAnchor): -1..1 across and up, the
// offset in reference units from there.
engine::GameObject& anchoredGroup(engine::GameObject& parent, const std::string& name, const ScreenFrame& frame,
                                  const engine::vec2& anchor, const engine::vec2& offset = engine::vec2{0});
// Makes `dialog` take the keyboard's and pads' focus while it is shown (FocusDialog):
// focused first on `defaultButton`; the back key answers `closeButton`, when given.
void takesFocus(engine::GameObject& dialog, const std::string& defaultButton, const std::string& closeButton = "");
// A dim veil over whatever is behind, wider than any window.
void dimBackground(engine::GameObject& parent, const ScreenFrame& frame, const engine::vec4& colour = kDimColour);

}  // namespace content::screens
