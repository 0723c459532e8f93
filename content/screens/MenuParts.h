#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

// The pieces every menu screen is made of: the "GUI Camera" far below the world, a
// screen root that takes the screen scale, a layout held in the view in any window
// shape, and buttons (a sprite, a caption and a collider named after the button).
namespace content::menus {

// The reference screen the layouts are drawn for: 5:3, like the run's screens.
inline constexpr float kHalfHeight = 5.0f;
inline constexpr float kHalfWidth = kHalfHeight * 5.0f / 3.0f;

inline const engine::vec4 kBackground{0.05f, 0.07f, 0.13f, 1};
inline const engine::vec4 kButtonColour{0.13f, 0.16f, 0.25f, 0.92f};
inline const engine::vec4 kAccentColour{0.96f, 0.62f, 0.12f, 0.95f};
inline const engine::vec4 kTextColour{1, 1, 1, 1};
inline const engine::vec4 kDimTextColour{0.75f, 0.8f, 0.9f, 1};

// `clear`: the camera paints the background (a screen of its own); otherwise it draws
// over a world camera.
engine::Camera& guiCamera(bool clear);
// A screen's root object, on the screen layer in front of the GUI camera.
engine::GameObject& screenRoot(const std::string& name);
// A group under `parent` placed at `anchor` of the view (-1 … 1 on each axis) and shrunk
// evenly when the view is narrower than the reference screen.
engine::GameObject& layout(engine::GameObject& parent, const std::string& name, const engine::vec2& anchor,
                           const engine::vec2& offset = engine::vec2{0});
engine::GameObject& group(engine::GameObject& parent, const std::string& name, const engine::vec2& position);
engine::TextMesh& label(engine::GameObject& parent, const std::string& name, const std::string& words,
                        const engine::vec2& position, float size, const engine::vec4& colour = kTextColour);
// Text draws at sorting order 0: a panel under text keeps an order of 0 or below and
// lies behind it.
engine::SpriteRenderer& panel(engine::GameObject& parent, const std::string& name, const engine::vec2& position,
                              const engine::vec2& size, const engine::vec4& colour, int order = 0);
// A button: its object (named `name`) holds the collider a touch's ray meets; its
// sprite is a child tagged "ButtonEffect", tinted while pressed.
engine::GameObject& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           const engine::vec2& position, const engine::vec2& size,
                           const engine::vec4& colour = kButtonColour, float textSize = 0.5f);
// A screen's "TAP/CLICK" hints and titles.
engine::TextMesh& title(engine::GameObject& parent, const std::string& words, const engine::vec2& position);

}  // namespace content::menus
