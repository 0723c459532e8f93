#pragma once

#include <vector>

#include "app/ControlLocator.h"
#include "engine/core/Math.h"

// A fingertip needs about this much, in CSS pixels (points on a phone), to hit a control
// without missing its neighbours.
constexpr float kMinimumTouchTarget = 44.0f;

// Where a finger at `point` presses: on a control it touches, where it is; beside a
// control drawn smaller than `minimumSide` pixels but inside that square (or strip)
// around it, on that control's centre, the nearest such one; elsewhere where it is.
engine::vec2 reachTouchTarget(engine::vec2 point, const std::vector<ScreenControl>& controls, float minimumSide);
