#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderers.h"

namespace content::screens {

// The screen the layouts are drawn for (at screen scale 1): the view of the "GUI
// Camera", 2 x halfWidth by 2 x halfHeight units.
struct ScreenFrame {
  float halfWidth = 0;
  float halfHeight = 0;
};

// The frame of the in-run screens (hud.json), shared by every screen.
ScreenFrame screenFrame();

// The look of the screens.
inline const engine::vec4 kButtonColour{0.13f, 0.15f, 0.2f, 0.97f};
inline const engine::vec4 kButtonLitColour{0.95f, 0.6f, 0.1f, 1};
inline const engine::vec4 kOnColour{0.25f, 0.8f, 0.35f, 1};
inline const engine::vec4 kPanelColour{0.04f, 0.05f, 0.08f, 0.88f};
inline const engine::vec4 kDimColour{0, 0, 0, 0.55f};
inline const engine::vec4 kTitleColour{1, 0.85f, 0.2f, 1};
inline const engine::vec4 kTextColour{1, 1, 1, 1};
inline const engine::vec4 kHintColour{1, 1, 1, 0.7f};
inline const engine::vec4 kCoinColour{1, 0.8f, 0.25f, 1};

// Depths in front of the screen plane: what is nearer the camera is drawn over and
// is met first by a touch.
inline constexpr float kPopupDepth = -0.6f;
inline constexpr float kOverPopupDepth = -0.7f;

// An object on the screen layer.
engine::GameObject& part(engine::GameObject& parent, const std::string& name, const engine::vec3& position);
engine::TextMesh& label(engine::GameObject& parent, const std::string& name, const engine::vec3& position, float size,
                        const std::string& words = "", engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                        const engine::vec4& colour = kTextColour);
engine::SpriteRenderer& panel(engine::GameObject& object, const engine::vec2& size, const engine::vec4& colour);
// A button: a collider named for its action, a tinted look (tagged "ButtonEffect")
// with press feedback, and its caption.
engine::GameObject& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           const engine::vec2& position, const engine::vec2& size, float textSize = 0.4f);
// A toggle or choice button whose on-marker (BtnController) lights its edge and says "ON".
engine::GameObject& toggleButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                 const engine::vec2& position, const engine::vec2& size, float textSize = 0.4f);
// A group held at a point of the view (ScreenAnchor): -1..1 across and up, the
// offset in reference units from there.
engine::GameObject& anchoredGroup(engine::GameObject& parent, const std::string& name, const ScreenFrame& frame,
                                  const engine::vec2& anchor, const engine::vec2& offset);
// A dim veil over whatever is behind, wider than any window.
void dimBackground(engine::GameObject& parent, const ScreenFrame& frame, const engine::vec4& colour = kDimColour);

}  // namespace content::screens
