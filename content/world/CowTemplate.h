#pragma once

#include "engine/core/World.h"

namespace content {

// The cow: tag "cow", a CowController with its Animator, a solid collider that cars
// run into, and a black-and-white body on four legs.
engine::TemplatePtr cowTemplate();

}  // namespace content
