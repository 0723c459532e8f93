#pragma once

#include <SDL.h>

#include <optional>

// Which kind of device this event presses with: true for a pointer (a finger, the
// mouse), false for a key or a pad, nothing when it presses nothing (releases, motion,
// key repeats, F11, a stick near the middle). The last press decides whether the
// controls drawn for fingers show (engine::Input::pointerDriving).
std::optional<bool> pressedByPointer(const SDL_Event& event);
