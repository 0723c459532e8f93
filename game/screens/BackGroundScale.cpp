/*
 * Passes its transform to ScreenScale on waking and again every frame.
 */
#include "game/screens/BackGroundScale.h"

#include "engine/core/GameObject.h"

void BackGroundScale::awake() { _scale.apply(transform()); }

void BackGroundScale::update() { _scale.keepUp(transform()); }
